/*
 * Finds and names translation files, with one character check working in both directions. A
 * language must pass it before a path is built from it, and a name cut out of a found file must
 * pass it before it is listed.
 */
#include "app/document/LanguageFiles.h"

#include "foundation/Settings.h"
#include "platform/DeviceFile.h"

#include <QString>

namespace {
constexpr std::string_view kPrefix = "KELTM_";
constexpr std::string_view kExtension = ".txt";
}  // namespace

bool IsPlainLanguageName(std::string_view language)
{
    const QString name = QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size()));
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        // Letters and digits are Unicode ones, so an accented letter passes. A dot, a backslash or
        // a character that takes two UTF-16 units rejects the whole name.
        if (!c.isLetter() && !c.isDigit() && c != u'-' && c != u'_')
            return false;
    }
    return true;
}

std::string TranslationFilePath(const std::string& language)
{
    if (!IsPlainLanguageName(language))
        return {};
    return GetExeFolder() + "\\" + std::string(kPrefix) + language + std::string(kExtension);
}

std::vector<std::string> ListLanguages()
{
    std::vector<std::string> languages;
    const std::string pattern = std::string(kPrefix) + "*" + std::string(kExtension);
    // "KELTM_en.txt" has 12 characters; less 6 for the prefix and 4 for the extension, 2 remain:
    // "en".
    for (const std::string& name : DeviceFile::List(GetExeFolder() + "\\", pattern)) {
        // The search matches without regard to case: cut by length.
        const std::string language = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
        if (IsPlainLanguageName(language))
            languages.push_back(language);
    }
    return languages;
}
