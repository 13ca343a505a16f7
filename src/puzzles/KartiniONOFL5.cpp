/*
 * Hides two objects and shows a third in one call.
 */
#include "puzzles/KartiniONOFL5.h"

using namespace engine;

void KartiniONOFL5::Picap() {
    hide(Picap1);
    hide(CartinaOFF);
    show(CartinaON);
}
