/*
 * Lets the driver pick a truck from a list and writes the chosen id through the link given at
 * construction. DoModal refills the list from the truck manager and preselects the stored truck;
 * OnOK turns the list position back into a truck and calls the link's setter. OK does nothing with
 * fewer than two entries, and cancelling writes nothing.
 */
#include "app/dialogs/SelectTruckDlg.h"

#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "data/Truck.h"
#include "foundation/LanguageMgr.h"

#include <QComboBox>
#include <QPushButton>

#include <utility>

namespace {
const QRect kPlacement(25, 110, 200, 110);
}

CSelectTruckDlg::CSelectTruckDlg(QWidget* parent, const CTruckMgr& trucks, TruckIdLink truckId,
                                 const CLanguageMgr& language)
    : CDialogBase(parent, &language),
      m_trucks(trucks),
      m_truckId(std::move(truckId))
{
    setWindowTitle(QStringLiteral("Select Truck"));
    m_trucksControl = AddTemplateControl<QComboBox>(this, kTruckListId, 3, 4, 108, 14);
    m_trucksControl->setEditable(false);
    m_trucksControl->setMaxVisibleItems(5);
    m_ok = AddTemplateControl<QPushButton>(this, IDOK, 4, 23, 50, 14);
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_cancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 57, 23, 50, 14);
    m_cancel->setText(QStringLiteral("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    // Clearing a selection reports index -1, which must not enable OK. What the signal does while
    // the list is being filled is overruled at the end of InitDialog.
    connect(m_trucksControl, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_ok->setEnabled(true);
    });
    resize(DialogUnitsToPixels(0, 0, 115, 42).size());
}

int CSelectTruckDlg::DoModal()
{
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.caption = windowTitle().toStdString();
    return DialogSeam::Run(*this, info);
}

void CSelectTruckDlg::InitDialog()
{
    PlaceOnScreen(*this, kPlacement);
    m_trucksControl->clear();
    if (m_trucks.GetCount() > 0) {
        for (const auto& truck : m_trucks)
            m_trucksControl->addItem(QString::fromStdString(truck->GetId()));
        SelectStoredTruck();
    }
    setWindowTitle(Q(Translate("lblSelTruck")));
    m_ok->setText(Q(Translate("btnOK")));
    m_cancel->setText(Q(Translate("btnCancel")));
    // With one truck that matches the stored id the index is 0 but the count is 1, so OK starts
    // disabled.
    m_ok->setEnabled(m_trucksControl->currentIndex() >= 0 && m_trucksControl->count() >= 2);
}

// The stored truck, searched from the second entry on and wrapping round to
// the first: the entry equal to the stored id (ignoring case), else the first
// that begins with it, so that a stored "T-1" never selects "T-10" when
// "T-1" is listed. No stored id selects nothing: the driver chooses.
void CSelectTruckDlg::SelectStoredTruck()
{
    // Qt selects the first item added to an empty box, so that choice is undone before the search.
    m_trucksControl->setCurrentIndex(-1);
    const QString stored = QString::fromStdString(m_truckId.get ? m_truckId.get() : std::string());
    if (stored.isEmpty())
        return;
    const int count = m_trucksControl->count();
    for (bool exact : {true, false}) {
        for (int step = 1; step <= count; ++step) {
            // With three entries the steps 1, 2, 3 visit indexes 1, 2, 0. An empty list skips the
            // loop, so the remainder is never taken by zero.
            const int index = step % count;
            const QString entry = m_trucksControl->itemText(index);
            const bool match = exact ? entry.compare(stored, Qt::CaseInsensitive) == 0
                                     : entry.startsWith(stored, Qt::CaseInsensitive);
            if (match) {
                m_trucksControl->setCurrentIndex(index);
                return;
            }
        }
    }
}

void CSelectTruckDlg::OnOK()
{
    const int index = m_trucksControl->currentIndex();
    // Tested again because the signal handler enables OK for any selection without looking at the
    // count.
    if (index < 0 || m_trucksControl->count() < 2)
        return;
    // Relies on the list having the manager's order, as InitDialog filled it, and on the trucks
    // not changing while the dialog is open.
    const CTruck* truck = m_trucks.GetAt(index);
    if (!truck)
        return;
    if (m_truckId.set)
        m_truckId.set(truck->GetId());
    done(IDOK);
}

void CSelectTruckDlg::reject()
{
    done(IDCANCEL);
}
