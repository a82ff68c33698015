/*
 * Keeps the settings in plain fields, with inline getters that return copies and inline setters
 * that store their value without a range check. The text fileVersion_ doubles as the mark of a
 * loaded object: while it is set, Load does not read, so a reload needs SetDefaults first. The
 * private Read methods take the root element of the XML and return nothing, so their findings have
 * to land in the fields. The inline accessors take no lock, so callers on several threads must
 * order their use themselves.
 */
#pragma once
// The laundry's configuration of the device, read from Config.xml in the
// data folder: plant name and address, price decimals, laundry code, garment
// ID code lengths and the switches of modules and features. The server sends
// the file; the device only reads it.
#include "foundation/XmlElement.h"

#include <cstdint>
#include <string>
#include <string_view>

// Declaring the destructor keeps the compiler from generating move operations, so moving an object
// copies its texts. Copies are independent: a setter on one leaves the other as it was.
class CConfig {
public:
    // The initializers at the fields do the work: numbers and switches start at 0 and texts empty.
    // A new object can therefore be read before any load, and its empty fileVersion_ lets the
    // first Load read the file.
    CConfig() = default;
    virtual ~CConfig() = default;

    // Empties the texts that a reading load needs empty (FileVersion above
    // all) and sets the few defaults; every other value stays.
    void SetDefaults();
    // The argument is a storage name, while GetFolder returns whatever folder_ holds; do not
    // expect the two texts to be equal.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return folder_; }

    // 1 when the file was read (also when the read stopped at a version of
    // another major number); 0 when it is missing, empty or not well-formed
    // XML, and 0 without reading while values are loaded (FileVersion set).
    // A file that does not parse changes nothing.
    int Load();

    // Empty means that the next Load will try the file. After a Load that returned 0, a text here
    // tells that values were already loaded, not that the file was bad.
    std::string GetFileVersion() const { return fileVersion_; }
    std::string GetPlantName() const { return plantName_; }
    std::string GetPlantAddress() const { return plantAddress_; }
    std::string GetPlantCity() const { return plantCity_; }
    std::string GetPlantState() const { return plantState_; }
    std::string GetPlantZip() const { return plantZip_; }
    std::int16_t GetPriceDecimals() const { return priceDecimals_; }
    // There is no setter for this value, so outside code can only read it. The same holds for the
    // ID code lengths and the two soil values.
    int GetStopOrderChange() const { return stopOrderChange_; }
    std::string GetPlantNumber() const { return plantNumber_; }
    char GetAllowAdjustDelQty() const { return allowAdjustDelQty_; }
    char GetGarmentOrderingActive() const { return garmentOrderingActive_; }
    char GetWearerInventoryPrice() const { return wearerInventoryPrice_; }
    // The allowed lengths, each as " " + length + "," (" 8, 10, 12,").
    std::string GetIdCodeLengths() const { return idCodeLengths_; }
    // Kept as a number of its own beside the list, so a caller need not take the text of
    // GetIdCodeLengths apart.
    int GetMaxIdCodeLength() const { return maxIdCodeLength_; }
    std::string GetLaundryCode() const { return laundryCode_; }
    char GetAllowInvoiceAdjust() const { return allowInvoiceAdjust_; }
    char GetVoiceRecording() const { return voiceRecording_; }
    int GetDefaultWearernr() const { return defaultWearernr_; }
    char GetSettlementActive() const { return settlementActive_; }
    char GetContractModule() const { return contractModule_; }
    char GetBillingMethod1() const { return billingMethod1_; }
    char GetBillingMethod2() const { return billingMethod2_; }
    char GetBillingMethod3() const { return billingMethod3_; }
    char GetBillingMethod4() const { return billingMethod4_; }
    char GetContactManagerModule() const { return contactManagerModule_; }
    char GetVEQBasisModule() const { return veqBasisModule_; }
    char GetJUPModule() const { return jupModule_; }
    char GetEditDelQty() const { return editDelQty_; }
    char GetAutoSyncRoute() const { return autoSyncRoute_; }
    char GetAutoSyncStop() const { return autoSyncStop_; }
    int GetSyncTimer() const { return syncTimer_; }
    char GetNavModule() const { return navModule_; }
    char GetPDADelPickUp() const { return pdaDelPickUp_; }
    char GetQuitContract() const { return quitContract_; }
    char GetTempStop() const { return tempStop_; }
    int GetProductSelect() const { return productSelect_; }
    char GetSoilCountLoss() const { return soilCountLoss_; }
    // The field is a float and is widened here, which keeps its rounding: a stored 0.1F comes back
    // as about 0.100000001, so comparing it with the double 0.1 fails. Values such as 2.5 are
    // exact in both types.
    double GetSoilDeviationPercentage() const { return soilDeviationPercentage_; }
    char GetNoSignatureButton() const { return noSignatureButton_; }
    int GetLockerNumberNumeric() const { return lockerNumberNumeric_; }

    // Setting a text by hand also blocks Load, which then returns 0 without reading; setting the
    // empty text opens it again but, unlike SetDefaults, touches no other field.
    void SetFileVersion(const std::string& value) { fileVersion_ = value; }
    void SetPlantName(const std::string& value) { plantName_ = value; }
    void SetPlantAddress(const std::string& value) { plantAddress_ = value; }
    void SetPlantCity(const std::string& value) { plantCity_ = value; }
    void SetPlantState(const std::string& value) { plantState_ = value; }
    void SetPlantZip(const std::string& value) { plantZip_ = value; }
    // The parameter has 16 bits, so a larger integer is narrowed before it gets here; 70000 would
    // arrive as 4464.
    void SetPriceDecimals(std::int16_t value) { priceDecimals_ = value; }
    void SetPlantNumber(const std::string& value) { plantNumber_ = value; }
    void SetAllowAdjustDelQty(char value) { allowAdjustDelQty_ = value; }
    void SetGarmentOrderingActive(char value) { garmentOrderingActive_ = value; }
    void SetWearerInventoryPrice(char value) { wearerInventoryPrice_ = value; }
    void SetLaundryCode(const std::string& value) { laundryCode_ = value; }
    void SetAllowInvoiceAdjust(char value) { allowInvoiceAdjust_ = value; }
    void SetVoiceRecording(char value) { voiceRecording_ = value; }
    void SetDefaultWearernr(int value) { defaultWearernr_ = value; }
    void SetSettlementActive(char value) { settlementActive_ = value; }
    void SetNoSignatureButton(char value) { noSignatureButton_ = value; }
    void SetContractModule(char value) { contractModule_ = value; }
    void SetBillingMethod1(char value) { billingMethod1_ = value; }
    void SetBillingMethod2(char value) { billingMethod2_ = value; }
    void SetBillingMethod3(char value) { billingMethod3_ = value; }
    void SetBillingMethod4(char value) { billingMethod4_ = value; }
    void SetContactManagerModule(char value) { contactManagerModule_ = value; }
    void SetVEQBasisModule(char value) { veqBasisModule_ = value; }
    void SetJUPModule(char value) { jupModule_ = value; }
    void SetEditDelQty(char value) { editDelQty_ = value; }
    void SetAutoSyncRoute(char value) { autoSyncRoute_ = value; }
    void SetAutoSyncStop(char value) { autoSyncStop_ = value; }
    void SetSyncTimer(int value) { syncTimer_ = value; }
    void SetNavModule(char value) { navModule_ = value; }
    void SetPDADelPickUp(char value) { pdaDelPickUp_ = value; }
    void SetQuitContract(char value) { quitContract_ = value; }
    void SetTempStop(char value) { tempStop_ = value; }
    void SetProductSelect(int value) { productSelect_ = value; }
    void SetLockerNumberNumeric(int value) { lockerNumberNumeric_ = value; }

private:
    // The readers get the root as a const reference: they can look up elements but not alter the
    // tree, and the element must live until the call returns.
    void ReadPlant(const CXmlElement& root);
    void ReadSwitches(const CXmlElement& root);
    void ReadIdCodeLengths(const CXmlElement& root);
    // The view owns no characters, so the text behind it must outlive the call. ReadOptional has
    // the same need.
    void ReadBilling(const CXmlElement& root, std::string_view text);
    void ReadSync(const CXmlElement& root);
    void ReadOptional(const CXmlElement& root, std::string_view text);

    // Load returns 1 even when it stopped at a version of another major number, so that result
    // alone does not prove that the remaining fields are fresh.
    std::string fileVersion_;
    std::string plantName_;
    std::string plantAddress_;
    std::string plantCity_;
    std::string plantState_;
    std::string plantZip_;
    std::int16_t priceDecimals_ = 0;
    int stopOrderChange_ = 0;
    std::string plantNumber_;
    // The switches are characters, and the initial 0 is the null character, not the digit '0'
    // (code 48). A test against '0' therefore fails for a switch that was never set.
    char allowAdjustDelQty_ = 0;
    char garmentOrderingActive_ = 0;
    char wearerInventoryPrice_ = 0;
    std::string folder_;
    // The blank before and the comma after fence in each length: in " 8, 10, 12," a search for "
    // 10," hits, while " 1," does not match the start of " 10,".
    std::string idCodeLengths_;
    int maxIdCodeLength_ = 0;
    std::string laundryCode_;
    char allowInvoiceAdjust_ = 0;
    char voiceRecording_ = 0;
    int defaultWearernr_ = 0;
    char settlementActive_ = 0;
    char contractModule_ = 0;
    char billingMethod1_ = 0;
    char billingMethod2_ = 0;
    char billingMethod3_ = 0;
    char billingMethod4_ = 0;
    char contactManagerModule_ = 0;
    char veqBasisModule_ = 0;
    char jupModule_ = 0;
    char editDelQty_ = 0;
    char autoSyncRoute_ = 0;
    char autoSyncStop_ = 0;
    int syncTimer_ = 0;
    char navModule_ = 0;
    char pdaDelPickUp_ = 0;
    char quitContract_ = 0;
    char tempStop_ = 0;
    int productSelect_ = 0;
    char soilCountLoss_ = 0;
    // A float holds about seven significant digits, which limits the precision of what the getter
    // returns as a double.
    float soilDeviationPercentage_ = 0.0F;
    char noSignatureButton_ = 0;
    int lockerNumberNumeric_ = 0;
};
