#pragma once
// A canvas text element. Setting a different text reports it to observe::guiText (the trace).
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/ui/GUI.h"

namespace engine {

class UIText : public Behaviour {
public:
    int fontSize = 14;  // [px]
    Color color = Color::white;
    Ref<Font> font;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    ENGINE_REFLECT(UIText, FIELD_AS(text_, "text") FIELDS(fontSize, color, font, alignment))

private:
    std::string text_;
};

}  // namespace engine
