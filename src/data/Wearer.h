#pragma once
// A person at the customer's site who wears the laundry's garments, with
// the garments in file order (the wearer owns them).
#include "data/WearerGarment.h"
#include "foundation/ObjectList.h"

#include <string>

class CWearer {
public:
    CWearer() = default;
    CWearer(const CWearer&) = delete;
    CWearer& operator=(const CWearer&) = delete;
    ~CWearer() { ClearGarments(); }

    std::string GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    // A whole number; the wearer list's order.
    double GetNr() const { return m_nr; }
    void SetNr(double nr) { m_nr = nr; }
    std::string GetFamilyName() const { return m_familyName; }
    void SetFamilyName(const std::string& name) { m_familyName = name; }
    std::string GetFirstName() const { return m_firstName; }
    void SetFirstName(const std::string& name) { m_firstName = name; }
    std::string GetEmblemName() const { return m_emblemName; }
    void SetEmblemName(const std::string& name) { m_emblemName = name; }
    std::string GetAdmin() const { return m_admin; }
    void SetAdmin(const std::string& admin) { m_admin = admin; }
    double GetDepartmentId() const { return m_departmentId; }
    void SetDepartmentId(double id) { m_departmentId = id; }
    double GetFunctionId() const { return m_functionId; }
    void SetFunctionId(double id) { m_functionId = id; }
    double GetLockerId() const { return m_lockerId; }
    void SetLockerId(double id) { m_lockerId = id; }
    std::string GetBank() const { return m_bank; }
    void SetBank(const std::string& bank) { m_bank = bank; }
    std::string GetLocker() const { return m_locker; }
    void SetLocker(const std::string& locker) { m_locker = locker; }
    // 'N' marks an inactive wearer; a file without the flag gives 0.
    char GetActive() const { return m_active; }
    void SetActive(char active) { m_active = active; }

    const ObjectList<CWearerGarment>& GetGarments() const { return m_garments; }
    // Appends a garment; the price comes before the finishing method.
    void AddGarment(double productId, double sizeId, const std::string& sizeCode, double quantity, double changes,
                    double templateId, double price, double fmId);
    void ClearGarments() { DeleteAllListItems(m_garments); }
    // True when a garment has exactly this product and size.
    bool HasGarment(double productId, double sizeId) const;

private:
    std::string m_id;
    double m_nr = 0;
    std::string m_familyName;
    std::string m_firstName;
    std::string m_emblemName;
    std::string m_admin;
    double m_departmentId = 0;
    double m_functionId = 0;
    double m_lockerId = 0;
    std::string m_bank;
    std::string m_locker;
    char m_active = 'N';
    ObjectList<CWearerGarment> m_garments;
};
