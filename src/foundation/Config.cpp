/*
 * Reads the plant's settings from the attributes of Config.xml into the fields of CConfig.
 * SetFolder decides the path, so it has to come before Load. A non-empty fileVersion_ marks the
 * settings as loaded and blocks a further load until SetDefaults clears it. The plant data is read
 * whatever the file's version; the switches, code lengths, billing, sync and optional values
 * follow when its major version matches the program's. Numbers read as doubles are clamped before
 * they are narrowed.
 */
#include "foundation/Config.h"

#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"

#include <cmath>
#include <limits>

namespace {

// The first character of the attribute; 0 when it is missing or empty. The
// switches are ASCII letters; any other first character reads as '?'.
char FirstChar(const CXmlElement& root, const char* name)
{
    const std::string value = GetXmlAttribute(root, name);
    if (value.empty())
        return 0;
    const auto c = static_cast<unsigned char>(value.front());
    return c < 0x80 ? static_cast<char>(c) : '?';
}

// FirstChar gives 0 for a missing or empty attribute, and here that becomes 'N'. Switches read
// with FirstChar itself keep the 0, which stays distinct from a written 'N'.
char FirstCharOrN(const CXmlElement& root, const char* name)
{
    const char c = FirstChar(root, name);
    return c == 0 ? 'N' : c;
}

double Number(const CXmlElement& root, const char* name)
{
    return StringToDouble(GetXmlAttribute(root, name));
}

// The whole part, cut toward zero and held inside the range of T.
template <typename T>
T WholePart(double value)
{
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    // 2.9 gives 2 and -2.9 gives -2; 40000 for a 16-bit field gives 32767.
    const double whole = std::trunc(value);
    if (whole <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // The test needs >=: as a double the long long maximum rounds up to 2^63, and a plain > would
    // pass that value to the cast, which cannot hold it.
    if (whole >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(whole);
}

float SingleFloat(double value)
{
    const double limit = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return 0.0F;
    // Clamped first, as converting a double beyond the float range is undefined.
    return static_cast<float>(value < -limit ? -limit : (value > limit ? limit : value));
}

int WholeNumber(const CXmlElement& root, const char* name)
{
    return WholePart<int>(Number(root, name));
}

// A conditional value is read only when its name occurs in the file after
// the file's first character.
bool Mentions(std::string_view text, const char* name)
{
    // Searches the raw text, not the attributes, so the name counts wherever it occurs, even
    // inside a longer name.
    const std::size_t at = text.find(name);
    return at != std::string_view::npos && at > 0;
}

bool SameMajorVersion(const std::string& fileVersion)
{
    const std::string appVersion = GetAppVersion();
    if (fileVersion == appVersion)
        return true;
    // The whole parts decide: 2.1 and 2.9 match, 2.9 and 3.0 do not.
    return WholePart<long long>(StringToDouble(fileVersion)) == WholePart<long long>(StringToDouble(appVersion));
}

}  // namespace

void CConfig::SetDefaults()
{
    // Clearing the version lets the next Load fill the settings again. Fields not set here keep
    // their values.
    fileVersion_.clear();
    plantName_.clear();
    plantAddress_.clear();
    plantCity_.clear();
    plantState_.clear();
    plantZip_.clear();
    plantNumber_.clear();
    priceDecimals_ = 0;
    navModule_ = 'N';
    noSignatureButton_ = 'N';
    lockerNumberNumeric_ = 0;
}

void CConfig::SetFolder(const std::string& storageName)
{
    // With an empty name the path in Load begins at the root: \KELXmlV2\Config.xml.
    folder_ = storageName.empty() ? std::string() : "\\" + storageName;
}

int CConfig::Load()
{
    const std::string path = folder_ + "\\KELXmlV2\\Config.xml";
    const TextRead read = ReadTextFileOrFailure(path);
    if (read.failed)
        WriteLog(folder_, "Load Error: " + path + " cannot be read (" + read.error + ")", true);
    const std::string& text = read.text;
    if (text.empty())
        return 0;
    const CXmlElement root = ParseXml(text);
    if (!fileVersion_.empty() || root.IsNull())
        return 0;
    ReadPlant(root);
    // ReadPlant has just set fileVersion_. With another major version the result is still 1, but
    // the fields read below stay as they were.
    if (!SameMajorVersion(fileVersion_))
        return 1;
    ReadSwitches(root);
    // Has to follow ReadSwitches, which sets the laundry code tested in this step.
    ReadIdCodeLengths(root);
    allowInvoiceAdjust_ = FirstChar(root, "AllowInvoiceAdjust");
    voiceRecording_ = FirstChar(root, "VoiceRecording");
    defaultWearernr_ = WholeNumber(root, "DefaultWearernr");
    settlementActive_ = FirstChar(root, "SettlementActive");
    ReadBilling(root, text);
    ReadSync(root);
    ReadOptional(root, text);
    return 1;
}

void CConfig::ReadPlant(const CXmlElement& root)
{
    fileVersion_ = GetXmlAttribute(root, "FileVersion");
    plantName_ = XmlUnescape(GetXmlAttribute(root, "PlantName"));
    plantAddress_ = XmlUnescape(GetXmlAttribute(root, "PlantAddress"));
    plantCity_ = XmlUnescape(GetXmlAttribute(root, "PlantCity"));
    plantState_ = XmlUnescape(GetXmlAttribute(root, "PlantState"));
    plantZip_ = XmlUnescape(GetXmlAttribute(root, "PlantZip"));
    priceDecimals_ = WholePart<std::int16_t>(Number(root, "PriceDecimals"));
    plantNumber_ = GetXmlAttribute(root, "PlantNumber");
    allowAdjustDelQty_ = FirstChar(root, "AllowAdjustDelQty");
}

void CConfig::ReadSwitches(const CXmlElement& root)
{
    garmentOrderingActive_ = FirstChar(root, "GarmentOrderingActive");
    wearerInventoryPrice_ = FirstChar(root, "WearerInventoryPrice");
    contactManagerModule_ = FirstChar(root, "ContactManagerModule");
    veqBasisModule_ = FirstChar(root, "VEQBasisModule");
    jupModule_ = FirstChar(root, "JUPModule");
    editDelQty_ = FirstChar(root, "EditDelQty");
    navModule_ = FirstCharOrN(root, "NavModule");
    pdaDelPickUp_ = FirstCharOrN(root, "PDADelPickUp");
    quitContract_ = FirstCharOrN(root, "QuitContract");
    tempStop_ = FirstCharOrN(root, "TempStop");
    laundryCode_ = GetXmlAttribute(root, "LaundryCode");
}

void CConfig::ReadIdCodeLengths(const CXmlElement& root)
{
    // Emptied first because the loop appends: a second load would otherwise list the lengths
    // twice.
    idCodeLengths_.clear();
    maxIdCodeLength_ = 0;
    const CXmlElement lengths = FindXmlChild(root, "IDCodeLengths");
    if (!lengths.IsNull()) {
        const int end = lengths.ChildEnd().GetChildCount();
        for (CXmlElement pos = lengths.ChildBegin(); pos.GetIndex() != end; pos.Next()) {
            // Lengths 7 and 10 give the text " 7, 10," and a maximum of 10.
            idCodeLengths_ += " " + GetXmlAttribute(pos, "LID") + ",";
            const int length = GetXmlAttributeInt(pos, "LID", 0);
            if (length > maxIdCodeLength_)
                maxIdCodeLength_ = length;
        }
    }
    // The ZUK laundry always accepts 7-character codes.
    if (laundryCode_ == "ZUK" && idCodeLengths_.find('7') == std::string::npos)
        idCodeLengths_ += " 7,";
}

void CConfig::ReadBilling(const CXmlElement& root, std::string_view text)
{
    if (Mentions(text, "ContractModule"))
        contractModule_ = FirstChar(root, "ContractModule");
    // The name of the first method decides for all four; without it the four fields keep their
    // values.
    if (Mentions(text, "BillingMethod1")) {
        billingMethod1_ = FirstChar(root, "BillingMethod1");
        billingMethod2_ = FirstChar(root, "BillingMethod2");
        billingMethod3_ = FirstChar(root, "BillingMethod3");
        billingMethod4_ = FirstChar(root, "BillingMethod4");
    }
}

void CConfig::ReadSync(const CXmlElement& root)
{
    stopOrderChange_ = GetXmlAttributeInt(root, "StopOrderChange", 0);
    autoSyncRoute_ = FirstChar(root, "AutoSyncRoute");
    autoSyncStop_ = FirstChar(root, "AutoSyncStop");
    syncTimer_ = WholeNumber(root, "SyncTimer");
}

void CConfig::ReadOptional(const CXmlElement& root, std::string_view text)
{
    // Without this test a file that lacks the name would have the earlier value overwritten by the
    // reading of a missing attribute; the tests below protect their fields in the same way.
    if (Mentions(text, "ProductSelect"))
        productSelect_ = WholeNumber(root, "ProductSelect");
    if (Mentions(text, "SoilCountLoss"))
        soilCountLoss_ = FirstChar(root, "SoilCountLoss");
    if (Mentions(text, "SoilDeviationPercentage"))
        soilDeviationPercentage_ = SingleFloat(Number(root, "SoilDeviationPercentage"));
    // A name that is present with an empty value gives 0 here, not the 'N' of SetDefaults, since
    // FirstChar has no fallback.
    if (Mentions(text, "NoSignatureButton"))
        noSignatureButton_ = FirstChar(root, "NoSignatureButton");
    if (Mentions(text, "LockerNumberNumeric"))
        lockerNumberNumeric_ = WholeNumber(root, "LockerNumberNumeric");
}
