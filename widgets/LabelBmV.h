#pragma once
// A text set vertically in columns, one bitmap-font label per character.

#include "LabelVertical.h"

class LabelBmV : public LabelVertical {
public:
    // `size` is the height each character is scaled to; `font` a ".fnt" file.
    static LabelBmV* create(const std::string& text, int size, int interval, const std::string& font);

protected:
    engine::Node* makeCharacter(const std::string& character) override;
    void applySize(engine::Node* child) override;
    void applyFont(engine::Node* child) override;
};
