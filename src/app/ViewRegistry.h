#pragma once
// Which view the main frame creates for each screen class. Every class
// starts as a placeholder; the issue that builds a screen registers its
// view's factory here (at start-up, before the first switch), and tests
// register views of their own.
#include "app/ScreenClass.h"

#include <array>
#include <functional>
#include <memory>

class CTMateDoc;
class QWidget;

class ViewRegistry {
public:
    // Makes a new view for the document; null when the view cannot be
    // created (the frame then keeps the screen it shows).
    using Factory = std::function<std::unique_ptr<QWidget>(CTMateDoc& doc)>;

    ViewRegistry();

    // Replaces the factory of one class; returns the one it replaced.
    Factory Register(ScreenClass cls, Factory factory);
    // Back to the placeholder.
    void Unregister(ScreenClass cls);
    bool IsPlaceholder(ScreenClass cls) const;

    std::unique_ptr<QWidget> Create(ScreenClass cls, CTMateDoc& doc) const;

    static Factory PlaceholderFactory(ScreenClass cls);

private:
    std::array<Factory, kScreenClassCount> factories_;
    std::array<bool, kScreenClassCount> placeholder_{};
};
