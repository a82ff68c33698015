/*
 * Keeps the typed mileage of a route step in a small XML file, one per route ID, and gives it back
 * when the step is finished from its record. Reading never fails outwardly: whatever is wrong with
 * the note, the record's mileage is returned.
 */
#include "transactions/RouteMileageNote.h"

#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "platform/DeviceFile.h"

#include <pugixml.hpp>

namespace {

// The ID becomes part of a file name, so the callers test it with IsSafeNamePart before building
// the path.
std::string NotePath(const std::string& storage, const std::string& routeId)
{
    return DataFolderPath(storage) + "RouteMileage_" + routeId + ".xml";
}

}  // namespace

bool WriteRouteMileageNote(const std::string& storage, const std::string& routeId, const std::string& kind,
                           double mileage)
{
    if (!IsSafeNamePart(routeId))
        return false;
    const std::string xml =
        "<RouteMileage" + XmlAttribute("Kind", kind) + XmlAttribute("Mileage", FormatDecimal(mileage, 1)) + "/>";
    return static_cast<bool>(DeviceFile::Write(NotePath(storage, routeId), xml));
}

double TypedRouteMileage(const std::string& storage, const std::string& routeId, const std::string& kind,
                         double recordMileage)
{
    if (!IsSafeNamePart(routeId))
        return recordMileage;
    const FileBytes read = DeviceFile::Read(NotePath(storage, routeId));
    pugi::xml_document document;
    if (read.state != FileBytes::State::Read || !document.load_buffer(read.bytes.data(), read.bytes.size()))
        return recordMileage;
    // A missing element yields an empty Kind, which does not match the step's kind and so falls
    // back to the record.
    const pugi::xml_node note = document.child("RouteMileage");
    const double typed = StringToDouble(note.attribute("Mileage").value());
    // A note left by an earlier try of another mileage is not this record's;
    // the record's whole kilometres are written as the record writes them.
    if (kind != note.attribute("Kind").value() || FormatWhole(typed) != FormatWhole(recordMileage))
        return recordMileage;
    // A note of 45390.5 is not used for a record of 45500, as their whole kilometres differ.
    return typed;
}

void RemoveRouteMileageNote(const std::string& storage, const std::string& routeId)
{
    // Writing refuses an unsafe ID too, so there is no note to remove for one.
    if (IsSafeNamePart(routeId))
        DeviceFile::Remove(NotePath(storage, routeId));
}
