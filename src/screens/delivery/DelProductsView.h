#pragma once
// The delivery products (screen 39): the delivery-note lines of the
// current consumption point that are not confirmed yet, each with the
// quantity to deliver and to pick up. The driver enters the delivered and
// picked-up quantities line by line (Enter or Next confirms the line and
// moves to the next uncounted one; "+" and "-" step a quantity), or takes
// the expected ones with Accept all (32913), which writes the stop's
// delivery transactions and notes and tells the frame where the stop
// stands: more points to count, a signature due, or done. Back asks before
// it leaves lines uncounted and writes the same two files.
#include "app/controls/ColorValue.h"
#include "app/frame/ScreenView.h"

#include <memory>
#include <string>

class CFontEdit;
class CImageButton;
class DeliveryCount;
class QLabel;
class QPushButton;
class QTreeWidget;

class CDelProductsView : public CScreenView {
public:
    static constexpr ColorValue kUncountedPlain = ColorRgb(0, 0, 0);
    static constexpr ColorValue kUncountedOpen = ColorRgb(255, 51, 51);
    static constexpr ColorValue kCountedPlain = ColorRgb(51, 51, 255);
    static constexpr ColorValue kCountedOther = ColorRgb(51, 153, 51);

    CDelProductsView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CDelProductsView() override;

    void ConfirmLine() override;
    bool ConfirmAllCounted() override;
    void FocusQtyEdit() override;
    // The stop state of Accept all (1, 2, 3), 0 when a file was not
    // written (the screen stays).
    int AcceptAll() override;

    void ShowLine(int row);
    int CurrentRow() const { return m_row; }
    ColorValue RowColour(int row) const;

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void SetCaptions();
    void ShowConfiguredFields();
    void ShowPickUpFields();
    void UpdateRow(int row);
    void UpdateDeliverButtons();
    void UpdatePickUpButtons();
    void Step(bool delivered, int delta);
    void OnQuantityChange(CFontEdit* field);
    void RestoreQtyEdit(CFontEdit* field);
    // The shown line takes the quantities of the fields (Enter's rule).
    void StoreShownLine();
    // The driver typed into a quantity field of the shown line.
    bool IsLineTyped() const;
    bool SaveAll();
    bool EditsDelivered() const;
    bool HandleKey(QObject* watched, int key);
    std::string DeliveredText() const;
    std::string PickedUpText() const;

    std::unique_ptr<DeliveryCount> m_count;
    int m_row = -1;

    QTreeWidget* m_list = nullptr;
    QLabel* m_toDeliverLabel = nullptr;
    QLabel* m_toDeliver = nullptr;
    QLabel* m_toPickUpLabel = nullptr;
    QLabel* m_toPickUp = nullptr;
    QLabel* m_deliveredLabel = nullptr;
    CFontEdit* m_delivered = nullptr;
    QPushButton* m_deliveredPlus = nullptr;
    QPushButton* m_deliveredMinus = nullptr;
    QLabel* m_pickedUpLabel = nullptr;
    CFontEdit* m_pickedUp = nullptr;
    QPushButton* m_pickedUpPlus = nullptr;
    QPushButton* m_pickedUpMinus = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_tube = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_description = nullptr;
    CImageButton* m_btnNext = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnBack = nullptr;
};
