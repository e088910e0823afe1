#pragma once
// A text set vertically in columns, one TrueType label per character.

#include "LabelVertical.h"

class LabelTTFV : public LabelVertical {
public:
    // `size` is each character's font size in points; `font` a TrueType font path.
    static LabelTTFV* create(const std::string& text, int size, int interval, const std::string& font);

protected:
    engine::Node* makeCharacter(const std::string& character) override;
    void applySize(engine::Node* child) override;
    void applyFont(engine::Node* child) override;
};
