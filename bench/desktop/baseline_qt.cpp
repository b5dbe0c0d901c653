// The benchmark's baseline on Linux: the main window written directly against Qt Widgets, with
// the same ten controls, fonts, colours, icon and picture as project1 and the same answer to a
// click, but no description reader and no layer in between.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

QFont BalloonFont(int pixelSize) {
    // Comic Neue where Balloon is not installed, a tenth narrower, as project1 does.
    const QString balloon = QStringLiteral("Balloon Bd AT");
    QFont::insertSubstitution(balloon, QStringLiteral("Comic Neue"));
    QFont font(balloon);
    if (!QFontDatabase::hasFamily(balloon)) font.setStretch(90);
    font.setBold(true);
    font.setItalic(true);
    font.setFixedPitch(false);
    font.setStyleStrategy(QFont::PreferDefault);
    font.setPixelSize(pixelSize);
    return font;
}

// A one-line label sized to its text, as the program's labels are: its advance, plus room for
// italic letters that lean past it (the caron of "ť" in "mať").
QLabel* Label(QWidget* form, const char* name, int left, int top, int width, int height, const QString& caption,
              const QFont& font) {
    auto* label = new QLabel(form);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setGeometry(left, top, width, height);
    if (!caption.isEmpty()) {
        const QFontMetrics metrics(label->font());
        const int advance = metrics.horizontalAdvance(caption);
        const int overhang = std::max(0, metrics.boundingRect(caption).right() + 1 - advance);
        label->setGeometry(left, top, advance + overhang, metrics.height());
    }
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap(QStringLiteral(":/icons/icon-%1.png").arg(size), "PNG"));
    QApplication::setWindowIcon(icon);

    QWidget form;
    form.setWindowTitle(QStringLiteral("Form1"));
    form.setGeometry(432, 119, 762, 744);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(192, 220, 192));
    form.setPalette(palette);
    form.setAutoFillBackground(true);

    const QFont text = BalloonFont(19);
    const QFont heading = BalloonFont(35);
    Label(&form, "Label1", 48, 128, 351, 24, QStringLiteral("Mäso stratilo varením  25% svojej hmotnosti."), text);
    Label(&form, "Label2", 48, 168, 415, 24, QStringLiteral("Akú hmotnosť bude mať mäso po uvarení, ak dáme variť"),
          text);
    Label(&form, "Label3", 552, 168, 141, 24, QStringLiteral("kg surového mäsa?"), text);

    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("Edit2"));
    edit->setFont(text);
    edit->setGeometry(472, 161, 80, 31);
    edit->setAccessibleName(
        QStringLiteral("Akú hmotnosť bude mať mäso po uvarení, ak dáme variť \u2026 kg surového mäsa?"));

    Label(&form, "Label5", 208, 40, 291, 43, QStringLiteral("Kuchtiklo ;)"), heading);

    auto* image = new QLabel(&form);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(QStringLiteral(":/meat.jpg"), "JPEG"));
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(112, 224, 272, 184);

    Label(&form, "Label4", 488, 312, 111, 24, QStringLiteral("Mäso bude mať"), text);
    QLabel* result = Label(&form, "Label6", 520, 344, 1, 1, QString(), text);
    Label(&form, "Label7", 560, 344, 17, 24, QStringLiteral("KG"), text);

    auto* button = new QPushButton(QStringLiteral("Výsledok"), &form);
    button->setAutoDefault(false);
    button->setObjectName(QStringLiteral("Button1"));
    button->setFont(text);
    QPalette highlighted = button->palette();
    highlighted.setColor(QPalette::Button, QGuiApplication::palette().color(QPalette::Highlight));
    button->setPalette(highlighted);
    button->setGeometry(488, 224, 111, 57);
    // The result as the program shows it, or its error box with the same text and buttons.
    QObject::connect(button, &QPushButton::clicked, result, [&form, edit, result] {
        bool number = false;
        const int raw = edit->text().toInt(&number);
        if (number) {
            result->setText(QString::number(raw * 0.75));
            result->adjustSize();
            return;
        }
        QMessageBox box(QMessageBox::Critical, QStringLiteral("project1"),
                        QStringLiteral("\"%1\" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n"
                                       "Press Cancel to kill the program.")
                            .arg(edit->text()),
                        QMessageBox::Ok | QMessageBox::Cancel, &form);
        if (box.exec() == QMessageBox::Cancel) std::exit(0);
    });

    edit->raise();
    button->raise();
    QWidget::setTabOrder(edit, button);
    edit->setFocus();

    form.show();
    return QApplication::exec();
}
