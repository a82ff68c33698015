#pragma once
// One product line of a soil ticket: the product and size, the quantity
// delivered, the inventory, and the soil, abuse and loss counts that the
// driver enters. -999 in a whole-number field means "no value": the file
// keeps it, the soil count shows and counts it as 0.
#include "foundation/XmlElement.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

constexpr int kSoilNoValue = -999;
// The row code under which a count is taken without the inventory checks.
constexpr int kSoilRowUnchecked = 4;

class CSoilTicketRow {
public:
    CSoilTicketRow() = default;
    virtual ~CSoilTicketRow() = default;

    const std::string& GetID() const { return m_id; }
    const std::string& GetProduct() const { return m_product; }
    const std::string& GetSize() const { return m_size; }
    const std::string& GetDescription() const { return m_description; }

    // The STL_ROW element, two blanks after its name.
    std::string ToXml() const;
    // A row from any child node of SOIL_TICKET_LINES; a node that is no
    // element gives empty texts and zero numbers.
    static std::unique_ptr<CSoilTicketRow> FromXml(const CXmlElement& element);
    // The attributes a row is read from, in the order the device writes them.
    static constexpr std::array<const char*, 12> kAttributes = {"ID", "N",  "C",   "DSC", "SC", "FM",
                                                                "DQ", "INV", "CKP", "CA",  "CL", "BM"};
    // A row from the values of those attributes, "" for a missing one.
    static std::unique_ptr<CSoilTicketRow> FromValues(const std::array<std::string_view, 12>& values);

    std::string m_id;           // ID
    std::string m_n;            // N, kept as read
    std::string m_product;      // C
    std::string m_description;  // DSC
    std::string m_size;         // SC
    std::string m_fm;           // FM, kept as read
    int m_delivered = 0;        // DQ
    int m_inventory = 0;        // INV
    int m_soil = 0;             // CKP
    int m_abuse = 0;            // CA
    int m_loss = 0;             // CL
    int m_code = 0;             // BM
};
