#pragma once
// The program's own About window, shown while nobody is logged in: made once on first use,
// only hidden when closed.

#include <QDialog>

class QLabel;
class QPushButton;

namespace jv {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox();
    ~TAboutBox() override;

    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QPushButton *btnOk = nullptr;

    // Creates the window on first use, shows it non-modally and brings it to the front.
    static void vPokaz();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    QLabel *m_obraz = nullptr;
};

extern TAboutBox *AboutBox;

} // namespace jv
