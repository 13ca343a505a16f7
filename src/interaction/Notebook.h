#pragma once
// The notebook the player opens from the on-screen controls: a first page with three sections
// (notes, the investigation board, options), the notes section with one page per note, and the
// board with its pages, the notes pinned on page 3 and drawings shown full screen. Every page
// and picture is a scene object shown or hidden; the operations are bound to the notebook's
// buttons. Each one plays its sound once at full volume through the component's `Sound`.
#include <array>
#include <span>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

using Page = engine::Ref<engine::GameObject>;

// Shows page `number` (counted from 1) of `pages` and hides the others. A number outside the
// table is a warning naming `owner`, and nothing changes; false then.
bool showOnly(const engine::Component& owner, std::span<Page* const> pages, int number);

// The section switcher of the notebook's first page.
class BlocnotNGUI : public engine::Behaviour {
public:
    Page Menu, Zametki, Rasledovanie, Options;  // the first page and the three sections
    Page MainMenu;                              // the way back to the main menu
    Page Risunki;                               // the full-screen drawings view
    engine::Ref<engine::AudioClip> touchSound, touchSound1, touchSound2;
    engine::Ref<engine::AudioSource> Sound;

    void Start() override;
    void BackMenu();
    void GetZametki();
    void GetRasledovanie();
    void GetOptions();
    // The quality change itself is the settings components' on the same buttons.
    void SetLow() { click(touchSound2); }
    void SetMedium() { click(touchSound2); }
    void SetHigh() { click(touchSound2); }
    void SetUltra() { click(touchSound2); }
    void SetMainMenu();

    ENGINE_REFLECT(BlocnotNGUI,
                   FIELDS(Menu, Zametki, Rasledovanie, Options, MainMenu, Risunki, touchSound,
                          touchSound1, touchSound2, Sound),
                   OPS(BackMenu, GetZametki, GetRasledovanie, GetOptions, SetLow, SetMedium,
                       SetHigh, SetUltra, SetMainMenu))

private:
    void section(int number);  // 1 Menu, 2 Zametki, 3 Rasledovanie, 4 Options
    void click(const engine::Ref<engine::AudioClip>& clip);
};

// The notes section: one page per note found.
class NGUInotes : public engine::Behaviour {
public:
    Page ZamOK1, ZamOK2, ZamOK3, ZamOK4, ZamOK5, ZamOK6, ZamOK7;
    engine::Ref<engine::AudioClip> touchSound;
    engine::Ref<engine::AudioSource> Sound;

    void Start() override;
    // The page's button: its sound, then that page alone.
    void ShowPage(int number);
    template <int N>
    void Z() {
        ShowPage(N);
    }

    ENGINE_REFLECT(NGUInotes,
                   FIELDS(ZamOK1, ZamOK2, ZamOK3, ZamOK4, ZamOK5, ZamOK6, ZamOK7, touchSound,
                          Sound),
                   OPS(ShowPage) OP_AS(Z<1>, "Z1") OP_AS(Z<2>, "Z2") OP_AS(Z<3>, "Z3")
                       OP_AS(Z<4>, "Z4") OP_AS(Z<5>, "Z5") OP_AS(Z<6>, "Z6") OP_AS(Z<7>, "Z7"))

private:
    std::array<Page*, 7> pages();
};

// The investigation board: its pages, the notes pinned on page 3 once found ("ZapR1".."ZapR6"
// hold 1), and the drawings shown full screen in `RisunokMenu` instead of the board.
class NGUIRasledovDD : public engine::Behaviour {
public:
    Page ZamOK1, ZamOK2, ZamOK3, ZamOK4, ZamOK5, ZamOK6, ZamOK7, ZamOK8;
    Page Zapiska1, Zapiska2, Zapiska3, Zapiska4, Zapiska5, Zapiska6;  // pinned on page 3
    Page Risunok1, Risunok2, Risunok3, Risunok4, Risunok5, Risunok6;  // drawings
    Page RisunokMenu;   // the full-screen drawing view
    Page Rasledovanie;  // the board view
    engine::Ref<engine::AudioClip> touchSound, touchSound1;
    engine::Ref<engine::AudioSource> Sound;

    // Page 3 keeps the visibility the level data gives it.
    void Start() override;
    // Page 3 also shows the notes found so far; they stay shown while the board lives.
    void ShowPage(int number);
    void ShowDrawing(int number);
    template <int N>
    void Z() {
        ShowPage(N);
    }
    template <int N>
    void RIS() {
        ShowDrawing(N);
    }

    ENGINE_REFLECT(NGUIRasledovDD,
                   FIELDS(ZamOK1, ZamOK2, ZamOK3, ZamOK4, ZamOK5, ZamOK6, ZamOK7, ZamOK8, Zapiska1,
                          Zapiska2, Zapiska3, Zapiska4, Zapiska5, Zapiska6, Risunok1, Risunok2,
                          Risunok3, Risunok4, Risunok5, Risunok6, RisunokMenu, Rasledovanie,
                          touchSound, touchSound1, Sound),
                   OPS(ShowPage, ShowDrawing) OP_AS(Z<1>, "Z1") OP_AS(Z<2>, "Z2") OP_AS(Z<3>, "Z3")
                       OP_AS(Z<4>, "Z4") OP_AS(Z<5>, "Z5") OP_AS(Z<6>, "Z6") OP_AS(Z<7>, "Z7")
                           OP_AS(Z<8>, "Z8") OP_AS(RIS<1>, "RIS1") OP_AS(RIS<2>, "RIS2")
                               OP_AS(RIS<3>, "RIS3") OP_AS(RIS<4>, "RIS4") OP_AS(RIS<5>, "RIS5")
                                   OP_AS(RIS<6>, "RIS6"))

private:
    std::array<Page*, 8> pages();
    std::array<Page*, 6> pinned();
    std::array<Page*, 6> drawings();
    void pinFound();
};

// Back from a full-screen drawing to the board, with the page that was open.
class CloseRis : public engine::Behaviour {
public:
    Page Rasledovanie, RisunokMenu;
    engine::Ref<engine::AudioClip> touchSound;
    engine::Ref<engine::AudioSource> Sound;

    void TouchP();

    ENGINE_REFLECT(CloseRis, FIELDS(Rasledovanie, RisunokMenu, touchSound, Sound), OPS(TouchP))
};
