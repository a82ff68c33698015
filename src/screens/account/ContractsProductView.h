#pragma once
// The contract products of the current stop's customer (screen 29, from
// Contract on the stop actions): one row per contract line, and the changes
// recorded at this stop and not yet sent as coloured rows in place of the
// lines they change (green an added product, red a quit, blue a temporary
// delivery stop). From here the driver adds a product (the wizard), quits
// the chosen product, gives it a temporary delivery stop, or takes back the
// chosen pending change (Undo). The chosen row's values stay in the
// document for the quit and temporary stop screens.
#include "app/frame/ScreenView.h"

#include <vector>

class CContractLine;
class CImageButton;
class CTMateDoc;
class QTreeWidget;

class CContractsProductView : public CScreenView {
public:
    static constexpr int kListId = 1057;
    static constexpr int kAddId = 1280;
    static constexpr int kQuitId = 1424;
    static constexpr int kTempStopId = 1425;
    static constexpr int kUndoId = 1426;
    static constexpr int kBackId = 1427;

    CContractsProductView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The frame's command 32901: the chosen row's pending change is taken
    // back and the stop's file written; a failed write is told and the
    // list stays as the file has it.
    void UndoSelectedChange() override;
    // Chooses the row: its values go to the document and the actions follow
    // its change type. A row outside the list changes nothing.
    void UpdateSelection(int row);

    QTreeWidget* List() const { return m_list; }

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutForSwitches();
    void BuildContractMenu(int type);
    void LoadLists();
    void SetupColumns();
    void FillList();
    void AddRow(CContractLine& line);
    void SelectRow(int row);
    void RestrictByPendingChange(const CContractLine& line);
    void EnableActions(bool quit, bool tempStop, bool undo);

    CTMateDoc* m_pDoc;
    QTreeWidget* m_list = nullptr;
    CImageButton* m_btnAdd = nullptr;
    CImageButton* m_btnQuit = nullptr;
    CImageButton* m_btnTempStop = nullptr;
    CImageButton* m_btnUndo = nullptr;
    CImageButton* m_btnBack = nullptr;
    // The contract line each row shows, by row.
    std::vector<CContractLine*> m_rowLines;
};
