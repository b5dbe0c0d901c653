// The Qt Widgets backend, for Linux.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "qt_command_line.h"
#include "qt_convert.h"
#include "qt_display.h"
#include "qt_translations.h"
#include "qt_window.h"
#include "rtl/resources.h"

namespace gui::qt {
namespace {

// The application icon is embedded as one PNG per size (cmake/IconSizes.cmake).
constexpr int IconSizes[] = {KUCHTIKLO_ICON_SIZES};

class QtBackend : public backend::Backend {
public:
    rtl::TFormatSettings UserFormatSettings() override {
        rtl::TFormatSettings settings;
        // Qt reads the locale from the environment itself, so this holds even where the
        // C library has no compiled data for the user's locale.
        const QString separator = QLocale::system().decimalPoint();
        if (separator.size() == 1 && separator.at(0).unicode() < 0x80)
            settings.DecimalSeparator = separator.at(0).toLatin1();
        return settings;
    }

    std::string ExecutablePath() override {
        std::error_code error;
        const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string(program_invocation_name) : path.string();
    }

    void Initialize() override {
        if (application_) return;
        const std::string program = ExecutablePath();
        commandLine_ = std::make_unique<CommandLine>(program, ProcessArguments());
        // Wayland has no window icons: docks match the window to its menu entry by this name.
        if (const auto entry = rtl::FindResource("DESKTOPENTRY"))
            QGuiApplication::setDesktopFileName(
                QString::fromUtf8(reinterpret_cast<const char*>(entry->data()), static_cast<qsizetype>(entry->size()))
                    .trimmed());
        application_ = OpenDisplay(*commandLine_, std::filesystem::path(program).stem().string());
        if (translations_.LoadForUser()) QCoreApplication::installTranslator(&translations_);
        QIcon icon;
        for (const int size : IconSizes)
            if (const auto png = rtl::FindResource("MAINICON-" + std::to_string(size) + ".png")) {
                QPixmap pixmap;
                pixmap.loadFromData(png->data(), static_cast<uint>(png->size()), "PNG");
                icon.addPixmap(pixmap);
            }
        QApplication::setWindowIcon(icon);
    }

    bool Initialized() const override { return application_ != nullptr; }

    std::unique_ptr<backend::NativeWindow> CreateWindow(const backend::WindowSettings& settings) override {
        auto window = std::make_unique<QtWindow>(settings);
        // The first window is the main form's, as the application makes the first form its main one.
        if (mainWindow_.isNull()) mainWindow_ = &window->Widget();
        return window;
    }

    void Run(backend::NativeWindow& mainWindow) override {
        static_cast<QtWindow&>(mainWindow).Show();
        QApplication::exec();
    }

    // Qt's own globals go away in the exit handlers, so QApplication has to go before them.
    void Finalize() override { application_.reset(); }

    backend::MessageResult ShowError(const std::string& text, const std::string& caption,
                                     backend::MessageButtons buttons) override {
        // The report separates its lines with carriage returns; Qt breaks lines at line feeds.
        const QString shown = ToQString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const auto standard =
            buttons == backend::MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
        // Owned by the main window, so that it stays above it and is centred on it; the active window,
        // which Qt learns from the window manager, is none where there is no window manager.
        QMessageBox box(QMessageBox::Critical, ToQString(caption), shown, standard, mainWindow_.data());
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Ok) ? backend::MessageResult::Ok
                                                                  : backend::MessageResult::Cancel;
    }

    [[noreturn]] void Halt(int exitCode) override {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }

private:
    // Qt keeps referring to the command line it was given, so it lives as long as Qt does.
    std::unique_ptr<CommandLine> commandLine_;
    std::unique_ptr<QApplication> application_;
    QtTranslations translations_;
    QPointer<QWidget> mainWindow_;  // null once that window is gone
};

}  // namespace
}  // namespace gui::qt

gui::backend::Backend& gui::backend::TheBackend() {
    static gui::qt::QtBackend backend;
    return backend;
}
