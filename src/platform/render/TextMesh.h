#pragma once
// Text drawn in the world (signs, labels on objects).
#include <string>

#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TextAnchor.h"

namespace engine {

class TextMesh : public Component {
public:
    using Anchor = TextAnchor;
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color color = Color::white;
    float characterSize = 1;  // [m] per font unit
    int fontSize = 0;         // 0: the font's own
    Anchor anchor = Anchor::UpperLeft;
    Alignment alignment = Alignment::Left;
    float lineSpacing = 1;

    ENGINE_REFLECT(TextMesh,
                   FIELDS(text, color, characterSize, fontSize, anchor, alignment, lineSpacing))
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextMesh::Alignment, Left, Center, Right)
