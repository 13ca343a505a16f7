/*
 * Switches notebook pages by activating one object of a table and deactivating the rest. Buttons
 * call the numbered operations, which play a sound and pass their table to showOnly; its result
 * tells the board whether to go on with pinned notes or the drawing view. Which page is open is
 * held in the objects' active state alone.
 */
#include "interaction/Notebook.h"

#include <string>

#include "interaction/PinnedNotes.h"

using namespace engine;

bool showOnly(const Component& owner, std::span<Page* const> pages, int number) {
    if (number < 1 || number > int(pages.size())) {
        Log::warning(owner.gameObject()->path() + ": " + owner.type().name + " has no page " +
                     std::to_string(number) + " (1.." + std::to_string(pages.size()) + ")");
        return false;
    }
    int n = 0;
    // n is raised before the comparison, so counting starts at 1: number 3 activates pages[2].
    for (Page* page : pages) setActive(*page, ++n == number);
    return true;
}

// ---- BlocnotNGUI

void BlocnotNGUI::Start() {
    // Goes through section() rather than BackMenu(), so opening makes no click.
    section(1);
}

void BlocnotNGUI::section(int number) {
    const std::array<Page*, 4> sections{&Menu, &Zametki, &Rasledovanie, &Options};
    showOnly(*this, sections, number);
}

void BlocnotNGUI::click(const Ref<AudioClip>& clip) {
    playOnce(Sound, clip);
}

void BlocnotNGUI::BackMenu() {
    section(1);
    click(touchSound1);
}

void BlocnotNGUI::GetZametki() {
    section(2);
    click(touchSound);
}

void BlocnotNGUI::GetRasledovanie() {
    // Closes a drawing left open, which would otherwise stay up along with the board.
    hide(Risunki);
    section(3);
    click(touchSound);
}

void BlocnotNGUI::GetOptions() {
    section(4);
    click(touchSound);
}

void BlocnotNGUI::SetMainMenu() {
    show(MainMenu);
    click(touchSound2);
}

// ---- NGUInotes

std::array<Page*, 7> NGUInotes::pages() {
    return {&ZamOK1, &ZamOK2, &ZamOK3, &ZamOK4, &ZamOK5, &ZamOK6, &ZamOK7};
}

void NGUInotes::Start() {
    for (Page* page : pages()) hide(*page);
}

void NGUInotes::ShowPage(int number) {
    playOnce(Sound, touchSound);
    showOnly(*this, pages(), number);
}

// ---- NGUIRasledovDD

std::array<Page*, 8> NGUIRasledovDD::pages() {
    return {&ZamOK1, &ZamOK2, &ZamOK3, &ZamOK4, &ZamOK5, &ZamOK6, &ZamOK7, &ZamOK8};
}
std::array<Page*, 6> NGUIRasledovDD::pinned() {
    return {&Zapiska1, &Zapiska2, &Zapiska3, &Zapiska4, &Zapiska5, &Zapiska6};
}
std::array<Page*, 6> NGUIRasledovDD::drawings() {
    return {&Risunok1, &Risunok2, &Risunok3, &Risunok4, &Risunok5, &Risunok6};
}

void NGUIRasledovDD::Start() {
    for (Page* note : pinned()) hide(*note);
    for (Page* page : pages())
        if (page != &ZamOK3) hide(*page);
}

void NGUIRasledovDD::ShowPage(int number) {
    playOnce(Sound, touchSound);
    if (showOnly(*this, pages(), number) && number == 3) pinFound();
}

void NGUIRasledovDD::pinFound() {
    int k = 0;
    for (Page* note : pinned())
        if (PinnedNoteKeys::found(++k)) show(*note);
}

void NGUIRasledovDD::ShowDrawing(int number) {
    playOnce(Sound, touchSound1);
    // Leaving before the views are swapped keeps the board on screen when the number is refused.
    if (!showOnly(*this, drawings(), number)) return;
    show(RisunokMenu);
    hide(Rasledovanie);
}

// ---- CloseRis

void CloseRis::TouchP() {
    playOnce(Sound, touchSound);
    show(Rasledovanie);
    hide(RisunokMenu);
}
