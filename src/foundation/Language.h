#pragma once
// One entry of the translation table: a message key and its text.
#include <string>

class CLanguage {
public:
    CLanguage() = default;
    CLanguage(std::string key, std::string text) : text_(std::move(text)), key_(std::move(key)) {}

    const std::string& GetKey() const { return key_; }
    void SetKey(const std::string& key) { key_ = key; }
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }

    // "key=text" and a line feed.
    std::string ToLine() const { return key_ + "=" + text_ + "\n"; }

private:
    std::string text_;
    std::string key_;
};
