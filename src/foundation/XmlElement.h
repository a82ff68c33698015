#pragma once
// One element of a parsed XML document, with the positional child walk that
// every loader uses:
//
//   for (CXmlElement pos = root.ChildBegin(); pos.GetIndex() != root.ChildEnd().GetChildCount(); pos.Next())
//
// Every child node counts as a position (comments and processing
// instructions too); a position that is not an element has no element, and
// every attribute read on it gives "" or the default. The value keeps the
// parsed document alive.
#include <memory>
#include <string>

#include <pugixml.hpp>

class CXmlElement {
public:
    CXmlElement();  // the null element
    CXmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node element);

    static CXmlElement Null();

    CXmlElement ChildBegin() const;
    CXmlElement ChildEnd() const;
    CXmlElement Next();  // moves this position on; returns a copy of the moved position

    bool IsNull() const { return !element_; }
    int GetIndex() const { return index_; }
    int GetChildCount() const { return childCount_; }
    pugi::xml_node Node() const { return element_; }

private:
    void Fetch();

    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node element_;  // empty when this is not an element
    pugi::xml_node current_;  // the child node at index_ (any kind); Next steps to its sibling
    int index_ = -1;
    int childCount_ = 0;
};
