/*
 * Turns the referenced object on; nothing here turns it off again.
 */
#include "monster/MonstrEND.h"

void MonstrEND::END() {
    engine::show(ENDGame);
}
