/*
 * Open and Close both leave `dclosed` true; Close is what shows the note.
 */
#include "doors/DoorCloseL5.h"

using namespace engine;

void DoorCloseL5::Picap() {
    if (dclosed)
        Open();
    else
        Close();
}

void DoorCloseL5::Open() {
    dclosed = true;
}

void DoorCloseL5::Close() {
    show(Zametka);
    dclosed = true;
}
