/*
 * Builds the main window around the OpenGL view widget: menus, a keyboard table, a toolbar whose
 * images are cut from bitmap strips, and a status bar with lock-key indicators. Every menu item,
 * shortcut and toolbar button carries a command id to routeCommand. routeCommand offers it to the
 * view first and handles the rest here or through the callbacks the owner sets. The view reports
 * back through m_showStatus and m_onEditStateChanged, which keep the status text, title, modified
 * mark and undo and redo items in step.
 */
#include "app/main_frame.h"

#include <QPointer>

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "assets/program_folder.h"
#include "platform/settings_keys.h"
#include "app/about_box.h"
#include "app/gl_view_widget.h"
#include "app/lock_keys.h"
#include "platform/platform.h"
#include "view/commands.h"
#include "view/gl2avi_view.h"
#include "scene/page_interfaces.h"

namespace vm {

// Shown at start and again whenever a status tip ends.
const char* const CMainFrame::kIdleText = "Left click on the Vellumark to move it around";

// Cuts a strip into width / imageWidth images and drops any remainder; for example, a 240-pixel
// strip at 48 gives 5. A null image or a non-positive width gives an empty list.
QList<QPixmap> ToolbarImages(const QImage& strip, int imageWidth) {
    QList<QPixmap> images;
    if (strip.isNull() || imageWidth <= 0) return images;
    const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
    // The colour of the first pixel of the bitmap's data is transparent. Bitmap
    // rows are stored bottom-up, so that pixel is the lower left one.
    const QRgb transparent = rgb.pixel(0, rgb.height() - 1);
    QImage masked = rgb.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xffffff) == (transparent & 0xffffff)) line[x] = 0;
    }
    const int count = strip.width() / imageWidth;
    for (int i = 0; i < count; ++i)
        images << QPixmap::fromImage(masked.copy(i * imageWidth, 0, imageWidth, masked.height()));
    return images;
}

CMainFrame::CMainFrame(CGL2AviView& view, Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_view(view), m_platform(platform) {
    setObjectName("MainFrame");
    setWindowTitle("Untitled - Vellumark");
    // The view widget is a child of the frame and is deleted with it.
    m_viewWidget = new GLViewWidget(view, this);
    m_viewWidget->setObjectName("View");
    setCentralWidget(m_viewWidget);
    buildMenu();
    buildToolBar();
    buildStatusBar();
    // QPointer makes a message that arrives after the bar is destroyed be dropped rather than
    // reach a deleted widget.
    m_view.m_showStatus = [bar = QPointer<QStatusBar>(statusBar())](const QString& text) {
        if (bar) bar->showMessage(text);
    };
    buildKeyboardTable();
    m_view.m_onEditStateChanged = [this] { updateEditState(); };
    updateEditState();
    // screen() may be null before the window is shown, and the invalid size then gives the full
    // 1024 x 768.
    resize(InitialWindowSize(screen() ? screen()->availableGeometry().size() : QSize()));
}

QSize InitialWindowSize(QSize available) {
    // 1024 x 768, or less where the screen (in its scaled units) is smaller:
    // the window and its frame stay on it.
    const QSize wanted(1024, 768);
    if (!available.isValid()) return wanted;
    // For example, an available 1280 x 720 scales to 1152 x 648, and bounding gives 1024 x 648.
    return wanted.boundedTo(available * 0.9);
}

// The callback captures this, so it is cleared before the frame goes.
CMainFrame::~CMainFrame() { m_view.m_onEditStateChanged = nullptr; }

void CMainFrame::updateEditState() {
    const QString file = m_view.sceneFile();
    // Qt replaces [*] with its modified mark while setWindowModified is true.
    setWindowTitle(QStringLiteral("%1[*] - Vellumark").arg(file.isEmpty() ? QStringLiteral("Untitled")
                                                                           : QFileInfo(file).fileName()));
    setWindowModified(m_view.hasUnsavedChanges());
    QAction* undo = m_actions.value(cmd::EditUndo);
    QAction* redo = m_actions.value(cmd::EditRedo);
    // Title and modified mark are set even when the undo and redo actions are not yet in
    // m_actions.
    if (!undo || !redo) return;
    undo->setEnabled(m_view.CanUndo());
    undo->setText(m_view.CanUndo() ? QStringLiteral("&Undo %1").arg(m_view.UndoName()) : QStringLiteral("&Undo"));
    redo->setEnabled(m_view.CanRedo());
    redo->setText(m_view.CanRedo() ? QStringLiteral("&Redo %1").arg(m_view.RedoName()) : QStringLiteral("&Redo"));
}

// Stores the id in the action's data and in m_actions, where a later command with the same id
// replaces the entry.
QAction* CMainFrame::addCommand(QMenu* menu, int id, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setData(id);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, id] { routeCommand(id); });
    if (menu)
        menu->addAction(action);
    else
        addAction(action);  // keyboard table only
    m_actions.insert(id, action);
    return action;
}

void CMainFrame::buildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    addCommand(file, cmd::SaveScreenshot, "&Save Screenshot\tCtrl+S", QKeySequence("Ctrl+S"));
    addCommand(file, cmd::FileNew, "&New\tCtrl+N", QKeySequence("Ctrl+N"));
    addCommand(file, cmd::CopyImage, "Copy Image to Clipboard\tCtrl+C", QKeySequence("Ctrl+C"));
    addCommand(file, cmd::ExportPicture, "&Export Picture...\tCtrl+E", QKeySequence("Ctrl+E"));
    addCommand(file, cmd::ExportSpinPage, "Export S&pin Page...");
    addCommand(file, cmd::GenerateAvi, "&Generate Video...");
    file->addSeparator();
    buildRecentMenu(file);
    file->addSeparator();
    addCommand(file, cmd::AppExit, "E&xit");
    addCommand(file, cmd::OpenSettings, "Open Settings");
    addCommand(file, cmd::SaveSettings, "Save Settings");

    QMenu* edit = menuBar()->addMenu("&Edit");
    addCommand(edit, cmd::EditUndo, "&Undo")->setShortcuts({QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")});
    addCommand(edit, cmd::EditRedo, "&Redo")->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});

    QMenu* viewMenu = menuBar()->addMenu("&View");
    QAction* toolbar = addCommand(viewMenu, cmd::ViewToolbar, "&Toolbar");
    QAction* statusBarAction = addCommand(viewMenu, cmd::ViewStatusBar, "&Status Bar");
    viewMenu->addSeparator();
    addCommand(viewMenu, cmd::FitPackage, "&Fit Package\tCtrl+F", QKeySequence("Ctrl+F"));
    // The look is the program's setting, studio unless the user chose the classic one.
    QAction* studioLook = addCommand(viewMenu, cmd::StudioLook, "Studio &Look");
    studioLook->setCheckable(true);
    // The setting defaults to 1, so Studio applies unless a 0 is stored.
    m_view.SetLook(m_platform.readProfileInt(kStudioLookSetting.section, kStudioLookSetting.entry, 1) != 0 ? Look::Studio : Look::Classic);
    studioLook->setChecked(m_view.look() == Look::Studio);
    // Connected after addCommand's slot, this runs after routeCommand and sets the check mark to
    // match the look the view actually has, whatever the automatic toggle did.
    connect(studioLook, &QAction::triggered, this,
            [this, studioLook] { studioLook->setChecked(m_view.look() == Look::Studio); });
    // Both start checked because the toolbar and status bar start visible, and routeCommand keeps
    // the marks in step afterwards.
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    statusBarAction->setCheckable(true);
    statusBarAction->setChecked(true);

    QMenu* options = menuBar()->addMenu("Options");
    addCommand(options, cmd::VideoSettings, "Settings");

    QMenu* help = menuBar()->addMenu("&Help");
    addCommand(help, cmd::OnLineHelp, "&On Line Help\tF1", QKeySequence(Qt::Key_F1));
    addCommand(help, cmd::AppAbout, "&About Vellumark...\tF10", QKeySequence(Qt::Key_F10));
}

void CMainFrame::buildRecentMenu(QMenu* file) {
    QMenu* recent = file->addMenu("&Recent");
    recent->setObjectName("RecentMenu");
    // A chosen entry opens through openScene, with the view's context current.
    AttachRecentMenu(recent, m_recent, m_platform, [this](const QString& path) { openScene(path); });
}

bool CMainFrame::openScene(const QString& path) {
    // Scene files load textures into the view's context.
    if (m_view.window()) m_view.window()->makeCurrent();
    // Returns the view's result, and the window is invalidated either way.
    const bool opened = m_view.OpenSceneFile(path);
    if (m_view.window()) m_view.window()->invalidate();
    return opened;
}

void CMainFrame::buildKeyboardTable() {
    // Ctrl+C, Ctrl+E, Ctrl+N, Ctrl+S and the undo and redo keys belong to their
    // menu items; the rest of the table has no menu item. The other edit keys
    // and the pane keys have no handler.
    addCommand(nullptr, cmd::FileOpen, "Open", QKeySequence("Ctrl+O"));
    // These actions have no data and no m_actions entry, but their ids still go through
    // routeCommand, where the view may take them.
    const struct {
        int id;
        const char* keys;
    } unhandled[] = {{cmd::EditPaste, "Ctrl+V"}, {cmd::EditPaste, "Shift+Ins"},  {cmd::EditCut, "Ctrl+X"},
                     {cmd::EditCut, "Shift+Del"}, {cmd::EditCopy, "Ctrl+Ins"},
                     {cmd::NextPane, "F6"}, {cmd::PrevPane, "Shift+F6"}};
    for (const auto& key : unhandled) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(key.keys)));
        const int id = key.id;
        connect(action, &QAction::triggered, this, [this, id] { routeCommand(id); });
        addAction(action);
    }
}

void CMainFrame::buildToolBar() {
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName("ToolBar");
    m_toolBar->setIconSize(QSize(48, 48));
    m_toolBar->setMovable(false);

    // Each picture at 1x and, for screens of twice the density, at 2x.
    const QString res = ProgramFolder() + "/Res/";
    struct Strip {
        QList<QPixmap> single, twice;
    };
    auto strip = [&res](const char* name) {
        // The 2x strips are cut at 96 pixels and marked with a pixel ratio of 2, so they draw at
        // 48 logical pixels. A missing @2x file gives an empty list and only the 1x images are
        // used.
        Strip images{ToolbarImages(QImage(res + name + ".bmp")), ToolbarImages(QImage(res + name + "@2x.bmp"), 96)};
        for (QPixmap& image : images.twice) image.setDevicePixelRatio(2.0);
        return images;
    };
    const Strip normal = strip("Toolbar"), hot = strip("ToolbarHot"), disabled = strip("ToolbarDisabled");
    const auto addImages = [](QIcon& icon, const Strip& images, int index, QIcon::Mode mode) {
        // An index beyond a strip's length adds no pixmap for that mode.
        if (index < images.single.size()) icon.addPixmap(images.single[index], mode);
        if (index < images.twice.size()) icon.addPixmap(images.twice[index], mode);
    };

    const struct {
        int id;
        const char* tip;
    } buttons[] = {{cmd::SaveScreenshot, "Save a Screenshot"},
                   {0, nullptr},
                   {cmd::ControlDeck, "Click to open the Vellumark Control Panel"},
                   {cmd::BackgroundColour, "Click to open the background color selector"},
                   {cmd::AppAbout, "Display program information, version number and copyright"}};
    // Separators take no image, so the fourth entry, the background colour, uses image 2.
    int image = 0;
    for (const auto& button : buttons) {
        if (!button.id) {
            m_toolBar->addSeparator();
            continue;
        }
        auto* action = new QAction(this);
        action->setData(button.id);
        action->setToolTip(button.tip);
        action->setStatusTip(button.tip);
        QIcon icon;
        addImages(icon, normal, image, QIcon::Normal);
        addImages(icon, hot, image, QIcon::Active);
        addImages(icon, disabled, image, QIcon::Disabled);
        ++image;
        action->setIcon(icon);
        const int id = button.id;
        connect(action, &QAction::triggered, this, [this, id] { routeCommand(id); });
        m_toolBar->addAction(action);
        // Naming each button ToolButton plus its id lets it be found by object name.
        m_toolBar->widgetForAction(action)->setObjectName(QString("ToolButton%1").arg(id));
    }
}

void CMainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->showMessage(kIdleText);
    const char* names[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        m_indicators[i] = new QLabel(names[i], bar);
        m_indicators[i]->setObjectName(QString("Indicator") + names[i]);
        // The width is fixed from the text's size hint plus 8, so the pane keeps it while its text
        // is cleared.
        m_indicators[i]->setMinimumWidth(m_indicators[i]->sizeHint().width() + 8);
        m_indicators[i]->setAlignment(Qt::AlignCenter);
        m_indicators[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(m_indicators[i]);
    }
    updateIndicators();
}

void CMainFrame::updateIndicators() {
    // Like the classic indicator panes, each shows its text only while its
    // lock key is on; the pane keeps its width either way. Where the window
    // system does not tell the keys' state the panes are hidden.
    const LockKeyState state = QueryLockKeys();
    const bool on[] = {state.caps, state.num, state.scroll};
    const char* names[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        m_indicators[i]->setText(on[i] ? names[i] : "");
        m_indicators[i]->setVisible(state.readable);
    }
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // When a tip ends the message pane returns to its idle text.
        auto* tip = static_cast<QStatusTipEvent*>(event);
        statusBar()->showMessage(tip->tip().isEmpty() ? QString(kIdleText) : tip->tip());
        return true;
    }
    // These events are the only ones shown that poll the lock keys.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::WindowActivate ||
        event->type() == QEvent::ShortcutOverride)
        updateIndicators();
    return QMainWindow::event(event);
}

// Returns false for ids nobody handles, and for callback commands whose callback is not set.
bool CMainFrame::routeCommand(int id) {
    // The active view first, then the frame, then the application.
    if (m_view.OnCommand(id)) return true;
    switch (id) {
        case cmd::AppExit: close(); return true;
        case cmd::ViewToolbar:
            m_toolBar->setVisible(!m_toolBar->isVisible());
            // Both view ids were inserted by buildMenu, so the [] lookup finds existing actions.
            m_actions[cmd::ViewToolbar]->setChecked(m_toolBar->isVisible());
            return true;
        case cmd::ViewStatusBar:
            statusBar()->setVisible(!statusBar()->isVisible());
            m_actions[cmd::ViewStatusBar]->setChecked(statusBar()->isVisible());
            return true;
        case cmd::ControlDeck:
            if (!onControlDeck) return false;
            onControlDeck();
            return true;
        case cmd::BackgroundColour:
            if (!onBackgroundColour) return false;
            onBackgroundColour();
            return true;
        case cmd::GenerateAvi:
            if (!onGenerateAvi) return false;
            onGenerateAvi();
            return true;
        case cmd::AppAbout: OnAppAbout(); return true;
        case cmd::FileOpen: OnFileOpen(); return true;
        default: return false;
    }
}

void CMainFrame::OnAppAbout() {
    // Modal, so exec returns only when the dialog closes.
    CAboutBoxDlg about(m_platform, this);
    about.exec();
}

void CMainFrame::OnFileOpen() {
    // The document holds no data: opening a file means opening a scene, the
    // way File > Open Settings does (rerunning the start-up would throw the
    // user's scene away for a random preset).
    m_view.OnCommand(cmd::OpenSettings);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The Control Deck is a window of its own: it goes with the main window,
    // or the program would keep running behind it.
    if (!m_view.ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    // The deck is closed only when it is a QWidget, and a null deck gives null here.
    if (auto* deck = dynamic_cast<QWidget*>(m_view.pages().m_pControlDeck)) deck->close();
    QMainWindow::closeEvent(event);
}

// Grows or shrinks the frame by the view's shortfall. For a frame of 1040 x 820 with a view of
// 1024 x 700, asking for 800 x 600 resizes the frame to 816 x 720.
void CMainFrame::resizeViewTo(int width, int height) {
    const QSize client = m_viewWidget->size();
    resize(size() + QSize(width, height) - client);
}

}  // namespace vm
