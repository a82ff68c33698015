/*
 * Runs the second page of adding a wearer, which also serves when a wearer is made like another.
 * OnFirstUpdate loads the functions of the stop's customer and fills the fields from the
 * document's pending inventory change, so a return to the page shows what was saved. Edits stay in
 * the controls until SaveToTransaction copies them into that same change. The function is held as
 * text in the combo box and looked up by its description, both while typing and on saving.
 */
#include "screens/wearer/AddNextWearerView.h"
#include "screens/wearer/FormFonts.h"
#include "screens/wearer/RemarkField.h"

#include "app/controls/ImageButton.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "data/Function.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/Inventory.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int kNextItem = 0;

}  // namespace

CAddNextWearerView::CAddNextWearerView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CAddNextWearerView", parent)
{
    ResizeToTemplate(*this, 136, 152);
    CreateControls();
    UseFormFonts(*this);
}

void CAddNextWearerView::CreateControls()
{
    AddTitle(139, 11);
    m_wearerLine = AddTemplateControl<QLabel>(this, 1292, 0, 14, 133, 8);
    m_adminLabel = AddTemplateControl<QLabel>(this, 1378, 0, 27, 31, 8);
    m_admin = AddTemplateControl<QLineEdit>(this, 1291, 33, 25, 98, 14);
    m_functionLabel = AddTemplateControl<QLabel>(this, 1379, 0, 42, 31, 8);
    m_function = AddTemplateControl<QComboBox>(this, 1216, 33, 42, 98, 14);
    m_remarkLabel = AddTemplateControl<QLabel>(this, 1268, 0, 58, 32, 8);
    m_remark = AddTemplateControl<QPlainTextEdit>(this, 1275, 33, 57, 98, 31);
    // Back sends a fixed command, but the target of Next depends on the frame's m_bMakeALike. Next
    // therefore gets no command and no log text here and calls OnNext, which supplies both.
    AddButtonRow(127, 136, {{&m_btnBack, 1289, cmd::kBack, {416, 417, 418}, "\t\tPressed back in Next Wearer View"},
                            {&m_btnNext, 1290, 0, {413, 411, 412}, nullptr, [this] { OnNext(); }}});
    EnterAndEscapePress(*m_btnNext, *m_btnBack);
    m_wearerLine->setTextFormat(Qt::PlainText);
    m_admin->setMaxLength(10);
    // Has to come before lineEdit() is used in the connection below: a combo box that is not
    // editable has no line edit and returns null.
    m_function->setEditable(true);
    // Keeps Enter from adding the typed text to the list as a new entry.
    m_function->setInsertPolicy(QComboBox::NoInsert);
    TakeArrowKeysWhileFocused(m_admin);
    TypeOver::Attach(*m_admin);
    TakeArrowKeysWhileFocused(m_remark);
    LimitRemarkLength(*m_remark, kMaxRemarkLength);
    connect(m_function->lineEdit(), &QLineEdit::textEdited, this, [this] { CheckFunctionText(); });
    connect(m_function, &QComboBox::activated, this, [this] { EnableNext(); });
}

void CAddNextWearerView::OnFirstUpdate()
{
    LayoutButtons();
    CTMateDoc& doc = Doc();
    // Without a current stop the document's function list is used as it was last loaded.
    if (const CStop* stop = doc.GetCurrentStop()) {
        doc.m_functions.SetFolder(doc.GetStorageLocation());
        doc.m_functions.Load(stop->GetCustomerID(), doc.m_currentRoute.GetRouteIDText());
    }
    SetTitle(Translate(Frame().m_bMakeALike ? "lblMakeALike" : "lblAddWearer") + "   " + Translate("lblPage2"));
    {
        const QSignalBlocker quiet(m_function);
        for (const auto& function : doc.m_functions)
            m_function->addItem(Q(function->GetDescription()));
        m_function->setEnabled(m_function->count() > 0);
        // The driver sees no function until one is chosen: an untouched
        // list stores none.
        m_function->setCurrentIndex(-1);
        m_function->setEditText(QString());
    }
    if (const CInventory* wearer = doc.m_pPendingInventory.get()) {
        m_wearerLine->setText(Q(FormatDecimal(wearer->GetNr(), 0) + " " + wearer->GetFName()));
        m_admin->setText(Q(wearer->GetAdmin()));
        m_remark->setPlainText(Q(wearer->GetWearerRem()));
        // An id that is not among the loaded functions leaves the box empty, and saving then sets
        // the wearer's function to 0.
        if (const CFunction* function = doc.m_functions.FindById(wearer->GetFun())) {
            const QSignalBlocker quiet(m_function);
            m_function->setCurrentIndex(m_function->findText(Q(function->GetDescription()), Qt::MatchExactly));
        }
    }
    m_admin->setFocus();
    m_remarkLabel->setText(Q(Translate("lblRemark")));
    m_adminLabel->setText(Q(Translate("lblAdmin#")));
    m_functionLabel->setText(Q(Translate("lblFunction")));
    EnableNext();
}

bool CAddNextWearerView::OnScreenCommand(int command)
{
    if (command != cmd::kNextWearerAddProduct)
        return false;
    OnNext();
    return true;
}

void CAddNextWearerView::OnNext()
{
    WriteDebugLog("\t\tPressed next in Next Wearer View", true);
    // Making a wearer like another goes on to the size selection, a plain new wearer to the
    // products.
    SendCommand(Frame().m_bMakeALike ? cmd::kSelectSize : cmd::kNextWearerAddProduct);
}

// Each typed character is checked at once: in effect functions are chosen
// from the list.
void CAddNextWearerView::CheckFunctionText()
{
    // With the functions "Cook" and "Waiter", typing "C" already matches neither, so the message
    // appears and the box is cleared. Clearing it with setEditText does not raise textEdited, so
    // the check does not run again.
    const std::string text = m_function->currentText().toStdString();
    if (text.empty() || Doc().m_functions.FindByDescription(text)) {
        EnableNext();
        return;
    }
    DialogSeam::MessageBox(this, Translate("msgInvFunct"), Translate("msgInvData"), MessageIcon::Exclamation,
                           "msgInvFunct");
    m_function->setEditText(QString());
}

void CAddNextWearerView::EnableNext()
{
    // Next stays available whatever is entered, as the fields of this page may be left empty.
    Doc().EnableAction(true, m_btnNext, screen::kAddNextWearer, kNextItem);
}

void CAddNextWearerView::SaveToTransaction()
{
    CTMateDoc& doc = Doc();
    // The change belongs to the document; with none pending, the entries on the page are not
    // stored.
    CInventory* wearer = doc.m_pPendingInventory.get();
    if (!wearer)
        return;
    wearer->SetAdmin(m_admin->text().toStdString());
    // A function text that names no function leaves no function on the
    // wearer, not one chosen on an earlier visit.
    const std::string text = m_function->currentText().toStdString();
    const CFunction* function = text.empty() ? nullptr : doc.m_functions.FindByDescription(text);
    wearer->SetFun(function ? function->GetId() : 0);
    wearer->SetWearerRem(m_remark->toPlainText().toStdString());
}
