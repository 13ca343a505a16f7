#pragma once
// The door swaps: an entry bound to a tap or a level event that only switches scene objects,
// a closed door for its opened version with its sound object, or boards for what lay behind
// them. Each member is its own fields and the order it switches them in.
#include "platform/core/Engine.h"

// clang-format off
class DoskiApp        : public engine::Behaviour { public: engine::Ref<engine::GameObject> ObjectDell, ObjectON;                      void Up()    { hide(ObjectDell); show(ObjectON); }                                 ENGINE_REFLECT(DoskiApp, FIELDS(ObjectDell, ObjectON), OPS(Up)) };
class DoskiVzriv      : public engine::Behaviour { public: engine::Ref<engine::GameObject> QestDoski, KeyQest, NGUIKey;               void Picap() { show(NGUIKey); show(KeyQest); show(QestDoski); }                    ENGINE_REFLECT(DoskiVzriv, FIELDS(QestDoski, KeyQest, NGUIKey), OPS(Picap)) };
class DoorAntiBlook   : public engine::Behaviour { public: engine::Ref<engine::GameObject> DoorClose, DoorSaunLock;                   void Picap() { hide(DoorClose); show(DoorSaunLock); }                              ENGINE_REFLECT(DoorAntiBlook, FIELDS(DoorClose, DoorSaunLock), OPS(Picap)) };
class DoorOpenLevel04 : public engine::Behaviour { public: engine::Ref<engine::GameObject> DoorCLosed, DoorCLosed2, DoorWin, DoorSaund; void Picap() { hide(DoorCLosed); hide(DoorCLosed2); show(DoorWin); show(DoorSaund); } ENGINE_REFLECT(DoorOpenLevel04, FIELDS(DoorCLosed, DoorCLosed2, DoorWin, DoorSaund), OPS(Picap)) };
class DoorWinLevel01  : public engine::Behaviour { public: engine::Ref<engine::GameObject> DoorOpen, WinLevel, SoundOpenDoor;          void Picap() { hide(DoorOpen); show(WinLevel); show(SoundOpenDoor); }             ENGINE_REFLECT(DoorWinLevel01, FIELDS(DoorOpen, WinLevel, SoundOpenDoor), OPS(Picap)) };
class DoorOpenLevel02 : public engine::Behaviour { public: engine::Ref<engine::GameObject> DoorClosed, DoorWin, DoorSaund;             void OK()    { show(DoorSaund); hide(DoorClosed); show(DoorWin); }                 ENGINE_REFLECT(DoorOpenLevel02, FIELDS(DoorClosed, DoorWin, DoorSaund), OPS(OK)) };
// clang-format on
