#include "foundation/XmlElement.h"

#include <utility>

namespace {

int CountChildren(pugi::xml_node node)
{
    int count = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        ++count;
    return count;
}

}  // namespace

CXmlElement::CXmlElement() = default;

CXmlElement::CXmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node element)
    : document_(std::move(document))
{
    if (element.type() == pugi::node_element) {
        element_ = element;
        childCount_ = CountChildren(element);
    } else {
        document_.reset();
    }
}

CXmlElement CXmlElement::Null()
{
    return CXmlElement();
}

CXmlElement CXmlElement::ChildBegin() const
{
    CXmlElement position;
    position.index_ = 0;
    if (!element_)
        return position;  // index 0 against the null element's count 0 ends the walk at once
    position.document_ = document_;
    position.current_ = element_.first_child();
    position.Fetch();
    return position;
}

CXmlElement CXmlElement::ChildEnd() const
{
    CXmlElement marker;
    marker.childCount_ = childCount_;
    return marker;
}

CXmlElement CXmlElement::Next()
{
    if (index_ != -1) {
        ++index_;
        if (current_)
            current_ = current_.next_sibling();
        Fetch();
    }
    return *this;
}

// Takes the node at the current position: an element is held with its own
// child count; any other node (comment, processing instruction, text) or the
// end of the list leaves the position without an element.
void CXmlElement::Fetch()
{
    if (index_ == -1)
        return;
    if (current_.type() == pugi::node_element) {
        element_ = current_;
        childCount_ = CountChildren(current_);
    } else {
        element_ = pugi::xml_node();
        childCount_ = 0;
    }
}
