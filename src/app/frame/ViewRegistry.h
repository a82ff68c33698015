#pragma once
// Which view the main frame creates for each screen class. Every class
// starts as a placeholder; each screen folder registers its built screens
// here (its Register...Screens function, called at start-up before the
// first switch), and tests register views of their own.
#include "app/frame/ScreenClass.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CMainFrame;
class CTMateDoc;
class QWidget;

class ViewRegistry {
public:
    // Makes a new view for the document and the frame that shows it; null
    // when the view cannot be created (the frame then keeps the screen it
    // shows).
    using Factory = std::function<std::unique_ptr<QWidget>(CTMateDoc& doc, CMainFrame& frame)>;

    // The factory of a screen whose constructor takes the document and the
    // frame.
    template <class View>
    static Factory Of()
    {
        return [](CTMateDoc& doc, CMainFrame& frame) { return std::make_unique<View>(doc, frame); };
    }

    ViewRegistry();

    // Replaces the factory of one class; returns the one it replaced.
    Factory Register(ScreenClass cls, Factory factory);
    // Back to the placeholder.
    void Unregister(ScreenClass cls);
    bool IsPlaceholder(ScreenClass cls) const;

    std::unique_ptr<QWidget> Create(ScreenClass cls, CTMateDoc& doc, CMainFrame& frame) const;

    static Factory PlaceholderFactory(ScreenClass cls);

    // The order entry dialog, registered by the account screens: run for
    // the document's selected invoice row, true when the driver confirmed an
    // ordering reason (its code) and a quantity (as typed).
    struct OrderEntry {
        std::string reasonCode;
        std::string quantity;
    };
    using OrderDialog = std::function<bool(CTMateDoc& doc, CMainFrame& frame, OrderEntry& entry)>;
    void RegisterOrderDialog(OrderDialog dialog) { orderDialog_ = std::move(dialog); }
    const OrderDialog& GetOrderDialog() const { return orderDialog_; }

private:
    std::array<Factory, kScreenClassCount> factories_;
    std::array<bool, kScreenClassCount> placeholder_{};
    OrderDialog orderDialog_;
};
