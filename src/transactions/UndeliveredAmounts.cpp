/*
 * Keeps, for one stop and route, an XML record of the amounts an undeliverable marking applied, so
 * that they can be given back later. Writing builds the whole text in memory and replaces the
 * file, so a caller that adds a stamp passes the invoices again, along with any stamp that is to
 * stay. The readers share one loader and parse the file anew on each call; no state is kept
 * between calls.
 */
#include "transactions/UndeliveredAmounts.h"

#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "platform/DeviceFile.h"

#include <pugixml.hpp>

// Only joins the names and checks nothing; the callers here test the ids with IsSafeStopKey first.
std::string CUndeliveredAmounts::FilePath(const std::string& root, const std::string& stopId,
                                          const std::string& routeId)
{
    return DataFolderPath(root) + "UndelAmounts_" + stopId + "_" + routeId + ".xml";
}

bool CUndeliveredAmounts::Write(const std::string& root, const std::string& stopId, const std::string& routeId,
                                const std::vector<Invoice>& invoices, const std::string& reversedTotals,
                                const std::string& appliedTotals)
{
    if (!IsSafeStopKey(stopId, routeId))
        return false;
    std::string xml = "<UndelAmounts" + XmlAttribute("StopID", stopId) + XmlAttribute("RouteID", routeId);
    // An empty stamp leaves its attribute out. The readers give "" for a missing attribute, so "no
    // stamp" reads back as it was passed.
    if (!appliedTotals.empty())
        xml += XmlAttribute("AppliedTotals", appliedTotals);
    if (!reversedTotals.empty())
        xml += XmlAttribute("ReversedTotals", reversedTotals);
    xml += ">";
    for (const Invoice& invoice : invoices)
        xml += "<Inv" + XmlAttribute("Nr", invoice.number) + XmlAttribute("COD", invoice.cod ? "Y" : "N") +
               XmlAttribute("PAM", FormatDecimal(invoice.pam, 2)) + XmlAttribute("TPL", FormatDecimal(invoice.tpl, 2)) +
               XmlAttribute("TMA", FormatDecimal(invoice.tma, 2)) + "/>";
    xml += "</UndelAmounts>";
    return static_cast<bool>(DeviceFile::Write(FilePath(root, stopId, routeId), xml));
}

namespace {

bool LoadRecord(pugi::xml_document& document, const std::string& root, const std::string& stopId,
                const std::string& routeId)
{
    if (!IsSafeStopKey(stopId, routeId))
        return false;
    // A file that cannot be read and one that does not parse both give false. load_buffer copies
    // the bytes, so the document stays usable after they are freed on return.
    const auto bytes = DeviceFile::ReadBytes(CUndeliveredAmounts::FilePath(root, stopId, routeId));
    return bytes && document.load_buffer(bytes->data(), bytes->size());
}

}  // namespace

std::string CUndeliveredAmounts::ReadAppliedTotals(const std::string& root, const std::string& stopId,
                                                   const std::string& routeId)
{
    pugi::xml_document document;
    if (!LoadRecord(document, root, stopId, routeId))
        return {};
    // pugixml gives null handles for a missing element or attribute, and their value is "", so no
    // test is needed here.
    return document.child("UndelAmounts").attribute("AppliedTotals").value();
}

std::string CUndeliveredAmounts::ReadReversedTotals(const std::string& root, const std::string& stopId,
                                                    const std::string& routeId)
{
    pugi::xml_document document;
    if (!LoadRecord(document, root, stopId, routeId))
        return {};
    return document.child("UndelAmounts").attribute("ReversedTotals").value();
}

std::vector<CUndeliveredAmounts::Invoice> CUndeliveredAmounts::Read(const std::string& root, const std::string& stopId,
                                                                    const std::string& routeId)
{
    std::vector<Invoice> invoices;
    pugi::xml_document document;
    if (!LoadRecord(document, root, stopId, routeId))
        return invoices;
    for (const pugi::xml_node node : document.child("UndelAmounts").children("Inv")) {
        Invoice invoice;
        invoice.number = node.attribute("Nr").value();
        // Only "Y" selects the COD side; any other value, or a missing attribute, counts as a
        // charge invoice.
        invoice.cod = std::string(node.attribute("COD").value()) == "Y";
        invoice.pam = StringToDouble(node.attribute("PAM").value());
        invoice.tpl = StringToDouble(node.attribute("TPL").value());
        invoice.tma = StringToDouble(node.attribute("TMA").value());
        invoices.push_back(invoice);
    }
    return invoices;
}

bool CUndeliveredAmounts::Remove(const std::string& root, const std::string& stopId, const std::string& routeId)
{
    if (!IsSafeStopKey(stopId, routeId))
        return false;
    const std::string path = FilePath(root, stopId, routeId);
    // A record that is not there counts as removed, so the call can be repeated after a crash.
    return !DeviceFile::Exists(path) || static_cast<bool>(DeviceFile::Remove(path));
}
