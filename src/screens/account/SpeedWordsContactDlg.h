#pragma once
// The speed words of a contact call: the route's ready-made short texts in
// a list; OK (or Enter) hands the chosen one back, Cancel (or Escape) none.
// The first word is chosen when the dialog opens.
#include "app/dialogs/DialogBase.h"

#include <string>
#include <vector>

class CFontStatic;
class QListWidget;
class QPushButton;

class CSpeedWordsContactDlg : public CDialogBase {
public:
    static constexpr int kTitleId = 1007;
    static constexpr int kListId = 1057;

    // The words belong to the caller's word list; the dialog keeps pointers.
    CSpeedWordsContactDlg(QWidget* parent, const std::string& title, const std::string& okCaption,
                          const std::string& cancelCaption, std::vector<const std::string*> words);

    // IDOK with a word chosen, IDCANCEL without.
    int DoModal();
    std::string GetChosenWord() const { return m_pChosen ? *m_pChosen : std::string(); }
    QListWidget* List() const { return m_listWords; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitDialog();
    void ChooseRow(int row);
    bool HandleKey(int key);

    CFontStatic* m_title = nullptr;
    QListWidget* m_listWords = nullptr;
    const std::string* m_pChosen = nullptr;
    std::string m_strTitle;
    std::string m_strOkCaption;
    std::string m_strCancelCaption;
    std::vector<const std::string*> m_pWords;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
