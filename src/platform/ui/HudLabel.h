#pragma once
// A toolkit text widget. Setting a different text reports it to observe::guiText (the trace).
#include <string>

#include "platform/ui/HudWidget.h"

namespace engine {

class HudLabel : public HudWidget {
public:
    int fontSize = 16;  // [px]

    const std::string& text() const { return text_; }
    void setText(std::string text);

    ENGINE_REFLECT(HudLabel, BASE(HudWidget) FIELD_AS(text_, "text") FIELDS(fontSize))

private:
    std::string text_;
};

}  // namespace engine
