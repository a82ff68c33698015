/*
 * Builds a tree from the leaves up: the inner calls make the children, and each outer call takes
 * them by value and moves them into a new parent. The caller ends up owning just the outermost
 * object, and everything below it is deleted along with it. Children keep the order in which they
 * are written.
 */
#pragma once
// Small delivery-note trees for the tests, built branch by branch:
//   Point("SBC", Dept("D1", Cons("C1", "", Note("N1", Line("1", "2", "")))))
#include "route/DelPoint.h"

#include <memory>
#include <string>
#include <utility>

namespace tree {

// Tests fill this by position, for example {"2", "1", "", "", ""} for 2 to deliver and 1 to pick
// up, so a member added in between would shift their values.
struct LineValues {
    std::string toDeliver;
    std::string toPickUp;
    std::string delivered;
    std::string pickedUp;
    std::string confirmed;
};

// The line carries the given note number itself; pass one when a test matches lines by note.
inline std::unique_ptr<CDelNoteLine> Line(const std::string& id, const LineValues& values = {},
                                          const std::string& noteNumber = "")
{
    auto line = std::make_unique<CDelNoteLine>(noteNumber);
    line->SetLineID(id);
    line->SetToDeliverQty(values.toDeliver);
    line->SetToPickUpQty(values.toPickUp);
    line->SetDeliveredQty(values.delivered);
    line->SetPickedUpQty(values.pickedUp);
    line->SetConfirmed(values.confirmed);
    return line;
}

// The fold over the comma operator adds the lines from left to right, and with no lines it does
// nothing.
template <class... Lines>
std::unique_ptr<CDelNote> Note(const std::string& number, Lines... lines)
{
    auto note = std::make_unique<CDelNote>(number);
    (note->AddLine(std::move(lines)), ...);
    return note;
}

// The description is derived from the code: "C1" gives "desc C1".
template <class... Notes>
std::unique_ptr<CConsPoint> Cons(const std::string& code, const std::string& proofOfVisit, Notes... notes)
{
    auto consPoint = std::make_unique<CConsPoint>(code, "desc " + code, "", proofOfVisit);
    (consPoint->AddNote(std::move(notes)), ...);
    return consPoint;
}

template <class... ConsPoints>
std::unique_ptr<CDelDept> Dept(const std::string& code, ConsPoints... consPoints)
{
    auto dept = std::make_unique<CDelDept>();
    dept->SetCode(code);
    (dept->AddConsPoint(std::move(consPoints)), ...);
    return dept;
}

// The first argument is the scanned barcode; the description is left unset.
template <class... Depts>
std::unique_ptr<CDelPoint> Point(const std::string& barcode, Depts... depts)
{
    auto point = std::make_unique<CDelPoint>();
    point->SetScannedBarcode(barcode);
    (point->AddDept(std::move(depts)), ...);
    return point;
}

}  // namespace tree
