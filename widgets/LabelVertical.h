#pragma once
// Shared grid layout of the vertical labels: one child label per character, set in columns.

#include "NodeCustom.h"

#include <string>

class LabelVertical : public NodeCustom {
public:
    void setString(const std::string& text);
    std::string getString() const { return m_text; }
    int getCount() const { return static_cast<int>(getChildrenCount()); }

    // Alignments: vertical 0 centre, 1 top, 2 bottom (moves the last, partly
    // filled column); horizontal 0 centre, 1 start side, 2 far side (moves all
    // used columns when whole columns stay empty). `rightward` puts the second
    // column to the right of the first.
    void setViewSize(int height, int width, int verticalAlignment, int horizontalAlignment, bool rightward);
    void setViewSize(int height, int width, bool rightward);
    void setInterval(int interval);
    int getInterval() const { return m_interval; }
    float getVAlign() const { return static_cast<float>(m_vAlign); }
    float getHAlign() const { return static_cast<float>(m_hAlign); }

    void setSize(int size);
    int getSize() const { return m_size; }
    void setFont(const std::string& font);
    const std::string& getFont() const { return m_font; }
    void setColor(const engine::Color3B& color) override;
    // The first character's colour; black without characters.
    const engine::Color3B& getColor() const;
    void setOpacity(std::uint8_t opacity) override;
    void setOpacityValue(int opacity);
    // Anchors every character; the label's own anchor stays.
    void setAnchorPointV(const engine::Vec2& anchor);
    // The centring step of the layout; each call moves the characters again.
    void setCenterPosition();

    int getRows() const { return m_rows; }
    int getColumns() const { return m_columns; }
    int getViewHeight() const { return m_viewHeight; }
    int getViewWidth() const { return m_viewWidth; }

protected:
    bool initWithText(const std::string& text, int size, int interval, const std::string& font);
    // The child label of one character, or null when it cannot be made.
    virtual engine::Node* makeCharacter(const std::string& character) = 0;
    virtual void applySize(engine::Node* child) = 0;
    virtual void applyFont(engine::Node* child) = 0;

    std::string m_text;
    int m_size = 0;
    int m_interval = 0;
    std::string m_font;
    engine::Color3B m_color { 0, 0, 0 };
    int m_opacity = 255;
    int m_rows = 0;
    int m_columns = 1;
    int m_viewHeight = 0;
    int m_viewWidth = 0;
    int m_vAlign = 0;
    int m_hAlign = 0;
    bool m_rightward = true;

private:
    void buildCharacters();
    void setViewSizeFromText();
};
