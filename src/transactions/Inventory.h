#pragma once
// One inventory change of a stop: a new or leaving wearer, or a product
// added, quit, exchanged or changed in quantity, with its product lines.
// Codes: 1 new wearer, 2 wearer quits, 3 product added, 4 product quits,
// 5 product exchanged, 6 quantity lowered, 7 quantity raised.
#include "foundation/ObjectList.h"
#include "transactions/InventoryProduct.h"

#include <memory>
#include <string>

class CInventory {
public:
    CInventory() = default;
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;

    int GetCode() const { return m_code; }
    void SetCode(int code) { m_code = code; }
    std::string GetReasonCode() const { return m_reasonCode; }
    void SetReasonCode(const std::string& text) { m_reasonCode = text; }
    std::string GetRef() const { return m_ref; }
    void SetRef(const std::string& text) { m_ref = text; }
    std::string GetRem() const { return m_rem; }
    void SetRem(const std::string& text) { m_rem = text; }
    std::string GetWID() const { return m_wid; }
    void SetWID(const std::string& text) { m_wid = text; }
    double GetNr() const { return m_nr; }
    void SetNr(double nr) { m_nr = nr; }
    std::string GetFName() const { return m_fName; }
    void SetFName(const std::string& text) { m_fName = text; }
    std::string GetFirstName() const { return m_firstName; }
    void SetFirstName(const std::string& text) { m_firstName = text; }
    // Shown again by the add-wearer page; not stored.
    std::string GetLastName() const { return m_lastName; }
    void SetLastName(const std::string& text) { m_lastName = text; }
    std::string GetEmblemName() const { return m_emblemName; }
    void SetEmblemName(const std::string& text) { m_emblemName = text; }
    std::string GetAdmin() const { return m_admin; }
    void SetAdmin(const std::string& text) { m_admin = text; }
    double GetDpt() const { return m_dpt; }
    void SetDpt(double id) { m_dpt = id; }
    double GetFun() const { return m_fun; }
    void SetFun(double id) { m_fun = id; }
    double GetLockID() const { return m_lockId; }
    void SetLockID(double id) { m_lockId = id; }
    std::string GetBank() const { return m_bank; }
    void SetBank(const std::string& text) { m_bank = text; }
    std::string GetLock() const { return m_lock; }
    void SetLock(const std::string& text) { m_lock = text; }
    // Held as typed; escaped once when written.
    std::string GetWearerRem() const { return m_wearerRem; }
    void SetWearerRem(const std::string& text) { m_wearerRem = text; }

    // The lines in insertion order; callers may change them in place.
    ObjectList<CInventoryProduct>& GetProducts() { return m_products; }
    const ObjectList<CInventoryProduct>& GetProducts() const { return m_products; }
    // Appends a line whatever its values; an unidentified product and size
    // (-1, -1) is traced in the debug log.
    void AddProduct(double pid, double sid, double qty, double chg, double tid, double fid, double price,
                    double orgPid, double orgSid, const std::string& productCode, const std::string& sizeCode);
    void AppendProduct(std::unique_ptr<CInventoryProduct> line);
    // Replaces every line by the given ones.
    void SetProducts(ObjectList<CInventoryProduct> lines);
    CInventoryProduct* GetFirstProduct() const;
    bool HasProduct(double pid, double sid) const { return FindProduct(pid, sid) != nullptr; }
    bool HasOrgProduct(double pid, double sid) const { return FindOrgProduct(pid, sid) != nullptr; }
    CInventoryProduct* FindProduct(double pid, double sid) const;
    CInventoryProduct* FindOrgProduct(double pid, double sid) const;
    CInventoryProduct* FindProductByCode(const std::string& code) const;
    CInventoryProduct* FindProductByCodes(const std::string& code, const std::string& size) const;
    bool HasProductWithChosenSize(double pid, const std::string& size) const;
    bool HasProductWithFm(double pid, const std::string& size) const { return HasProductWithChosenSize(pid, size); }
    // False when a line with a product code has no chosen size yet.
    bool AllProductsHaveSize() const;
    bool AllProductsHaveFm() const { return AllProductsHaveSize(); }
    bool AllProductsHaveChosenSize() const { return AllProductsHaveSize(); }
    // Deletes the first line of the product (for code 5 also found by the
    // product given back): the number of lines left, or -1 when none matched.
    int RemoveProduct(double pid, double sid, int code);
    void RemoveLastProduct();
    void RemoveFirstProduct() { RemoveLastProduct(); }
    void DeleteAllProducts() { DeleteAllListItems(m_products); }

    // The "<Transaction>" element, every text escaped once.
    std::string ToXml(double decimals) const;

private:
    std::string HeadXml() const;

    int m_code = 0;
    std::string m_reasonCode;
    std::string m_ref;
    std::string m_rem;
    std::string m_wid;
    double m_nr = 0;
    std::string m_fName;
    std::string m_firstName;
    std::string m_emblemName;
    std::string m_admin;
    double m_dpt = 0;
    double m_fun = 0;
    double m_lockId = 0;
    std::string m_bank;
    std::string m_lock;
    std::string m_wearerRem;
    std::string m_lastName;
    ObjectList<CInventoryProduct> m_products;
};
