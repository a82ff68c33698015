#pragma once
// The product, size, emblem template and finishing method lists of the
// screens that add or exchange a wearer's product: filled from the
// customer's products and the route's emblems and methods, and read back as
// the ids of what the driver chose. The screen makes the controls (they
// keep its tab order) and hands them over.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CProdPerCust;
class CProduct;
class CTMateDoc;
class QComboBox;
class QLabel;
class QWidget;

class ProductChoice {
public:
    struct Controls {
        QLabel* productLabel = nullptr;
        QComboBox* product = nullptr;
        QLabel* sizeLabel = nullptr;
        QComboBox* size = nullptr;
        QLabel* templateLabel = nullptr;
        QComboBox* emblem = nullptr;
        QLabel* methodLabel = nullptr;
        QComboBox* method = nullptr;
        QLabel* productLine = nullptr;
    };

    ProductChoice(CTMateDoc& doc, const Controls& controls);

    // A new product runs `onProduct`; a size, template or method chosen runs
    // `onOther`.
    void Connect(QWidget& form, const std::function<void()>& onProduct, const std::function<void()>& onOther);

    // The customer's products by code or description; `chosenId` comes
    // chosen. The index chosen, -1 for none.
    int FillProducts(std::optional<double> chosenId = std::nullopt);
    // The active emblem templates after an empty first item; the
    // description of `lineTemplateId` where it is among them.
    std::string FillTemplates(double lineTemplateId = -1);
    // `description` chosen where given and offered, else the empty first
    // item.
    void SelectTemplate(const std::string& description);
    // The product's code and description, and its sizes with none chosen.
    void ShowProduct(const CProduct& product);
    // The customer's methods for the product, every method when the
    // customer names none; `chosenId` chosen where offered, else the first.
    void FillMethods(const CProdPerCust* customerProduct, double chosenId = -1);
    void ClearMethods();
    // The captions; a long method caption wraps over two lines, raised by
    // `longRaise` pixels.
    void SetLabels(int longRaise);

    const CProduct* ChosenProduct() const;
    double ChosenTemplateId() const;
    double ChosenMethodId() const;

    const Controls& Get() const { return controls_; }

private:
    CTMateDoc& doc_;
    Controls controls_;
    std::vector<const CProdPerCust*> entries_;
};
