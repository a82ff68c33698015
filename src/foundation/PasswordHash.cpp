/*
 * Derives, formats and checks password hashes, and keeps the hash of the settings password in a
 * file in the program's folder. Making a hash runs from a random salt through Pbkdf2Sha256 to a
 * text of four fields; checking parses that text, derives the key again and compares. The salt and
 * the count come from the stored text, so a hash made with another count still verifies as long as
 * the count lies within 1 to kMaxIterations. The settings password is read from its file at each
 * check, with nothing cached here.
 */
#include "foundation/PasswordHash.h"

#include "foundation/AppContext.h"
#include "foundation/Base64.h"
#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "platform/DeviceFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <charconv>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kIterations = 100000;
// Far above kIterations, low enough that a damaged file cannot stall a check.
constexpr int kMaxIterations = 10000000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr std::string_view kPasswordKey = "SettingsPassword=";
constexpr std::string_view kPasswordFile = "\\TMate.password";

// The hash of the built-in default password.
constexpr std::string_view kDefaultHash =
    "pbkdf2-sha256$100000$W7hUm4J2ipE8MZfuy9tUiA==$nBu4/E+nvOUjuxp6n9+U2oyJw9j88Bs/Icelb7jdWhc=";

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Salt and hash are the decoded bytes, not base64. The values mean something only after Parse has
// returned true, since a refused text may already have set the count.
struct ParsedHash {
    int iterations = 0;
    std::string salt;
    std::string hash;
};

// Empty fields are kept: "a$$b" gives three fields and an empty text gives one, so Parse can
// refuse a missing or surplus "$" by the count alone. The views point into the given text and must
// not outlive it.
std::vector<std::string_view> SplitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('$', start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

bool Parse(std::string_view stored, ParsedHash& parsed)
{
    const std::vector<std::string_view> fields = SplitFields(stored);
    if (fields.size() != 4 || fields[0] != kScheme)
        return false;
    const std::string_view count = fields[1];
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), parsed.iterations);
    // The number has to fill its field: for "1000x" the conversion stops at the x, end is not the
    // field's end, and the text is refused.
    if (error != std::errc() || end != count.data() + count.size() || parsed.iterations < 1 ||
        parsed.iterations > kMaxIterations)
        return false;
    const auto salt = Base64Decode(fields[2]);
    const auto hash = Base64Decode(fields[3]);
    // VerifyPasswordHash derives kHashBytes bytes, so a stored hash of another length could never
    // match and counts as malformed.
    if (!salt || !hash || salt->empty() || hash->size() != kHashBytes)
        return false;
    parsed.salt = *salt;
    parsed.hash = *hash;
    return true;
}

// Compares without stopping at the first difference.
bool SameBytes(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Each differing bit is gathered by OR and cannot be cleared again, so the result is 0 only
    // when all bytes are equal.
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string RandomSalt()
{
    std::string salt(kSaltBytes, '\0');
    for (char& c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return salt;
}

}  // namespace

// The key is built from 32-byte blocks until it is long enough and then cut: a length of 40 takes
// two blocks and drops the last 24 bytes.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, std::size_t length)
{
    if (iterations < 1 || length == 0)
        return {};
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, Bytes(password));
    const QByteArray saltBytes = Bytes(salt);
    std::string derived;
    for (std::uint32_t block = 1; derived.size() < length; ++block) {
        // The block number goes in as four bytes, highest first, as the standard requires; block 1
        // is 0, 0, 0, 1.
        const char index[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16),
                               static_cast<char>(block >> 8), static_cast<char>(block)};
        mac.reset();
        mac.addData(saltBytes);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        // The HMAC of salt and block number above was the first round, so iterations - 1 rounds
        // remain. Each round hashes the result of the one before, and t collects the XOR of them
        // all. The reset drops the message but keeps the key.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = static_cast<char>(t[k] ^ u[k]);
        }
        derived.append(t.constData(), static_cast<std::size_t>(t.size()));
    }
    derived.resize(length);
    return derived;
}

std::string MakePasswordHash(std::string_view password)
{
    return MakePasswordHash(password, RandomSalt(), kIterations);
}

std::string MakePasswordHash(std::string_view password, std::string_view salt, int iterations)
{
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Base64Encode(salt) + "$" +
           Base64Encode(Pbkdf2Sha256(password, salt, iterations, kHashBytes));
}

bool VerifyPasswordHash(std::string_view password, std::string_view stored)
{
    ParsedHash parsed;
    if (!Parse(stored, parsed))
        return false;
    return SameBytes(Pbkdf2Sha256(password, parsed.salt, parsed.iterations, kHashBytes), parsed.hash);
}

bool IsWellFormedPasswordHash(std::string_view stored)
{
    ParsedHash parsed;
    return Parse(stored, parsed);
}

std::string SettingsPasswordPath()
{
    return GetExeFolder() + std::string(kPasswordFile);
}

std::string GetSettingsPasswordHash()
{
    const auto bytes = DeviceFile::ReadBytes(SettingsPasswordPath());
    if (!bytes)
        return std::string(kDefaultHash);
    std::string text = *bytes;
    // Without this, a file with CR LF line ends would leave a CR at the end of the hash value.
    std::erase(text, '\r');
    // An empty text would make GetPropertyValue read the settings file.
    return text.empty() ? std::string() : GetPropertyValue(text, kPasswordKey);
}

bool CheckSettingsPassword(std::string_view entry)
{
    const std::string stored = GetSettingsPasswordHash();
    // The comparison below would refuse a malformed hash too; the separate test lets a damaged
    // file leave an entry in the log, which a wrong password does not.
    if (!IsWellFormedPasswordHash(stored)) {
        WriteLog(AppContext::StorageName(), "The settings password file " + SettingsPasswordPath() + " is damaged", true);
        return false;
    }
    return VerifyPasswordHash(entry, stored);
}

bool SetSettingsPassword(std::string_view password)
{
    // The explicit length 3 keeps the NUL in the set of searched characters; a plain literal would
    // end before it.
    if (password.empty() || password.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    DeviceFile::CreateFolder(GetExeFolder());
    const std::string line = std::string(kPasswordKey) + MakePasswordHash(password) + "\n";
    return static_cast<bool>(DeviceFile::Write(SettingsPasswordPath(), line));
}
