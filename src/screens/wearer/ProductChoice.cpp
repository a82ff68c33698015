/*
 * Fills the four lists from the document and turns what is chosen in them back into ids. The
 * product is read by position, since entries_ runs parallel to the product list, while template
 * and method are looked up again by their description. Filling blocks the list's signals, so the
 * handlers given to Connect do not run and the screen must refresh its own state afterwards.
 * FillProducts has to come before ChosenProduct, which reads the entries it gathers.
 */
#include "screens/wearer/ProductChoice.h"

#include "app/document/TMateDoc.h"
#include "data/EmblemTmp.h"
#include "data/FinishingMethod.h"
#include "data/ProdPerCust.h"
#include "data/Product.h"
#include "platform/Utf8.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Longer method captions take two lines.
constexpr int kLongLabel = 10;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

ProductChoice::ProductChoice(CTMateDoc& doc, const Controls& controls) : doc_(doc), controls_(controls)
{
    controls_.productLine->setTextFormat(Qt::PlainText);
    controls_.productLine->setWordWrap(true);
}

void ProductChoice::Connect(QWidget& form, const std::function<void()>& onProduct,
                            const std::function<void()>& onOther)
{
    // The handlers are copied into the lambdas, and the form as context ends the connections when
    // it is destroyed.
    QObject::connect(controls_.product, &QComboBox::currentIndexChanged, &form, [onProduct] { onProduct(); });
    for (QComboBox* list : {controls_.size, controls_.emblem, controls_.method})
        QObject::connect(list, &QComboBox::currentIndexChanged, &form, [onOther] { onOther(); });
}

int ProductChoice::FillProducts(std::optional<double> chosenId)
{
    const bool byCode = doc_.m_config.GetProductSelect() == 1;
    QComboBox& list = *controls_.product;
    const QSignalBlocker quiet(list);
    int chosen = -1;
    for (const auto& customerProduct : doc_.m_prodPerCust) {
        const CProduct* product = doc_.m_products.FindById(customerProduct->GetId());
        // An entry without a known product is left out of both the list and entries_, which keeps
        // their indexes equal: if the second of three is unknown, the third stands at index 1 in
        // both. Both are only appended to, so this is meant to run once per form.
        if (!product)
            continue;
        if (chosenId && customerProduct->GetId() == *chosenId)
            chosen = list.count();
        list.addItem(Q(byCode ? product->GetCode() : product->GetDescription()));
        entries_.push_back(customerProduct.get());
    }
    // A combo box selects the first item added to it by itself; setting -1 undoes that when no
    // product was asked for or found.
    list.setCurrentIndex(chosen);
    return chosen;
}

std::string ProductChoice::FillTemplates(double lineTemplateId)
{
    QComboBox& list = *controls_.emblem;
    const QSignalBlocker quiet(list);
    list.clear();
    std::string lineTemplate;
    for (const auto& emblem : doc_.m_emblems) {
        if (emblem->GetActive() != 'Y')
            continue;
        // The blank item is added only along with a first active template. Two active ones give
        // three items, none leaves the list empty and therefore disabled.
        if (list.count() == 0)
            list.addItem(QString());
        list.addItem(Q(emblem->GetDescription()));
        if (emblem->GetId() == lineTemplateId)
            lineTemplate = emblem->GetDescription();
    }
    list.setEnabled(list.count() > 0);
    return lineTemplate;
}

void ProductChoice::SelectTemplate(const std::string& description)
{
    QComboBox& list = *controls_.emblem;
    const QSignalBlocker quiet(list);
    // More than one item means there is a template besides the blank one.
    if (!description.empty() && list.count() > 1)
        list.setCurrentIndex(list.findText(Q(description), Qt::MatchExactly));
    else if (description.empty() && list.count() > 0)
        list.setCurrentIndex(0);
}

void ProductChoice::ShowProduct(const CProduct& product)
{
    controls_.productLine->setText(Q(product.GetCode() + " " + product.GetDescription()));
    QComboBox& list = *controls_.size;
    const QSignalBlocker quiet(list);
    list.clear();
    for (const ProductSize& size : product.GetSizes())
        list.addItem(Q(size.code));
    list.setCurrentIndex(-1);
}

void ProductChoice::FillMethods(const CProdPerCust* customerProduct, double chosenId)
{
    QComboBox& list = *controls_.method;
    const QSignalBlocker quiet(list);
    list.clear();
    int chosen = 0;
    // The count is taken before the item is added, so it is the index the method is about to get:
    // with two methods listed, a match becomes index 2.
    const auto offer = [&](const CFinishingMethod& method) {
        if (method.GetId() == chosenId)
            chosen = list.count();
        list.addItem(Q(method.GetDescription()));
    };
    if (!customerProduct || customerProduct->GetFmIds().empty()) {
        for (const auto& method : doc_.m_finishingMethods)
            offer(*method);
    } else {
        for (const double id : customerProduct->GetFmIds()) {
            // An id without a known method is passed over.
            if (const CFinishingMethod* method = doc_.m_finishingMethods.FindById(id))
                offer(*method);
        }
    }
    list.setCurrentIndex(list.count() > 0 ? chosen : -1);
}

void ProductChoice::ClearMethods()
{
    const QSignalBlocker quiet(controls_.method);
    controls_.method->clear();
}

void ProductChoice::SetLabels(int longRaise)
{
    const auto& language = doc_.m_language;
    controls_.productLabel->setText(Q(language.Translate("lblProd")));
    controls_.sizeLabel->setText(Q(language.Translate("lblSize")));
    controls_.templateLabel->setText(Q(language.Translate("lblTemplate")));
    const std::string method = language.Translate("lblFM");
    controls_.methodLabel->setText(Q(method));
    if (static_cast<int>(utf8::Length(method)) > kLongLabel) {
        controls_.methodLabel->setWordWrap(true);
        QRect area = controls_.methodLabel->geometry();
        // Moving only the top edge makes the box taller while its bottom stays: with a raise of
        // 12, a top of 100 becomes 88. Each call raises it again, so the captions should be set
        // once.
        area.setTop(area.top() - longRaise);
        controls_.methodLabel->setGeometry(area);
    }
}

const CProduct* ProductChoice::ChosenProduct() const
{
    const int index = controls_.product->currentIndex();
    // The index is -1 while no product is chosen.
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return nullptr;
    return doc_.m_products.FindById(entries_[static_cast<std::size_t>(index)]->GetId());
}

// Gives 0 for the blank item, an empty list or a description that is not found.
double ProductChoice::ChosenTemplateId() const
{
    const std::string text = controls_.emblem->currentText().toStdString();
    const CEmblemTmp* emblem = text.empty() ? nullptr : doc_.m_emblems.FindByDescription(text);
    return emblem ? emblem->GetId() : 0;
}

// Works as ChosenTemplateId does, with 0 when no method is chosen or found.
double ProductChoice::ChosenMethodId() const
{
    const std::string text = controls_.method->currentText().toStdString();
    const CFinishingMethod* method = text.empty() ? nullptr : doc_.m_finishingMethods.FindByDescription(text);
    return method ? method->GetId() : 0;
}
