#pragma once
// The program's own About window, shown while nobody is logged in: made once on first use,
// only hidden when closed.

#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // sProgram: the program's name shown as the product ("JV", "XQ").
    explicit TAboutBox(const QString &sProgram);
    ~TAboutBox() override;

    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QPushButton *btnOk = nullptr;

    // Creates the window on first use, shows it non-modally and brings it to the front.
    static void vPokaz(const QString &sProgram);

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    QLabel *m_obraz = nullptr;
};

extern TAboutBox *AboutBox;

} // namespace shell
