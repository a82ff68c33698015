/*
 * Holds one view factory per screen class in an array indexed by the numeric value of the class,
 * beside a flag that tells whether the slot still has its default placeholder factory.
 */
#include "app/frame/ViewRegistry.h"

#include "app/frame/PlaceholderView.h"

#include <QWidget>

#include <utility>

namespace {
std::size_t Slot(ScreenClass cls)
{
    return static_cast<std::size_t>(cls);
}
}  // namespace

ViewRegistry::ViewRegistry()
{
    for (int i = 0; i < kScreenClassCount; ++i)
        Unregister(static_cast<ScreenClass>(i));
}

ViewRegistry::Factory ViewRegistry::Register(ScreenClass cls, Factory factory)
{
    // Cleared for whatever factory comes in, even one that PlaceholderFactory made.
    placeholder_[Slot(cls)] = false;
    return std::exchange(factories_[Slot(cls)], std::move(factory));
}

void ViewRegistry::Unregister(ScreenClass cls)
{
    factories_[Slot(cls)] = PlaceholderFactory(cls);
    placeholder_[Slot(cls)] = true;
}

bool ViewRegistry::IsPlaceholder(ScreenClass cls) const
{
    return placeholder_[Slot(cls)];
}

std::unique_ptr<QWidget> ViewRegistry::Create(ScreenClass cls, CTMateDoc& doc, CMainFrame& frame) const
{
    const Factory& factory = factories_[Slot(cls)];
    // Calling an empty std::function would throw, so an empty slot gives null instead.
    return factory ? factory(doc, frame) : nullptr;
}

ViewRegistry::Factory ViewRegistry::PlaceholderFactory(ScreenClass cls)
{
    // The class is captured by value because the factory outlives this call.
    return [cls](CTMateDoc& doc, CMainFrame& frame) -> std::unique_ptr<QWidget> {
        return std::make_unique<CPlaceholderView>(doc, frame, cls);
    };
}
