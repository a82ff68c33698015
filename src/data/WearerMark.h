#pragma once
// How the wearer screens flag a wearer or a product row. For a wearer the
// key and the text are the wearer's line text; for a product row the key is
// the row's text and the text the line text of its wearer.
#include <string>
#include <utility>

class CWearerMark {
public:
    // The kinds that the screens set.
    static constexpr int kQuit = 0;
    static constexpr int kNew = 1;
    static constexpr int kChangedQuantity = 2;
    static constexpr int kInactive = 3;
    static constexpr int kExchangedOld = 5;

    CWearerMark(std::string key, std::string text, int kind)
        : m_key(std::move(key)), m_text(std::move(text)), m_kind(kind)
    {
    }

    std::string GetKey() const { return m_key; }
    std::string GetText() const { return m_text; }
    int GetKind() const { return m_kind; }

private:
    std::string m_key;
    std::string m_text;
    int m_kind;
};
