#include "platform/gl/GuiPainter.h"

namespace engine::gl {

// Draws nothing until the 2D batcher is written.
struct GuiPainter::Impl {};

GuiPainter::GuiPainter() : impl_(std::make_unique<Impl>()) {}
GuiPainter::~GuiPainter() = default;

bool GuiPainter::init(const std::string&, std::string&) { return true; }

void GuiPainter::paint(int, int) {}

}  // namespace engine::gl
