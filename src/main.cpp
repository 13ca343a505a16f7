/*
 * Hands the command line to the engine and returns its result.
 */
#include "platform/app/Main.h"

int main(int argc, char** argv) { return engine::lowlightMain(argc, argv); }
