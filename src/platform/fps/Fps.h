#pragma once
// The first-person controller package, for game code: the player object (tag "Player") carries
// a CharacterController, FirstPersonController, PlayerInput, TouchLook, PlayerEventHandler,
// PlayerDamageHandler, WeaponHandler and InteractionManager; its child tagged "MainCamera"
// carries the Camera and the PlayerCamera. Interactables derive from Interactable; PlayerHud
// draws the crosshair and the prompt of what it rests on.
#include "platform/fps/Activity.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/FpsUtility.h"
#include "platform/fps/Interactable.h"
#include "platform/fps/InteractionManager.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerHud.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/TouchLook.h"
#include "platform/fps/WeaponHandler.h"
