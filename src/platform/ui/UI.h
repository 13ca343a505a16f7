#pragma once
// Everything of the UI that game code uses, in one include: the immediate-mode GUI, the canvas
// UI and the 2D toolkit for menus and the HUD.
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasInput.h"
#include "platform/ui/GUI.h"
#include "platform/ui/HudButton.h"
#include "platform/ui/HudCamera.h"
#include "platform/ui/HudLabel.h"
#include "platform/ui/HudRoot.h"
#include "platform/ui/HudSprite.h"
#include "platform/ui/HudTexture.h"
#include "platform/ui/HudTween.h"
#include "platform/ui/PanelOpen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
