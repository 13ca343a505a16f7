#pragma once
// The lowlight command line: the game, the headless runner and the tools.

namespace engine {
int lowlightMain(int argc, char** argv);
}
