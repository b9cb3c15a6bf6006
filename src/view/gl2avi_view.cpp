/*
 * Hosts the OpenGL view: it binds to a host window's context, keeps the projection in step with
 * the window size, and draws and swaps frames on paint. It also renders offscreen images into a
 * framebuffer target, either whole or as tiles cut from a larger picture's frustum, and routes
 * menu command ids to their handlers. The last constructed view is reachable through GetGLView.
 * The chosen multisampling is kept in two globals that RenderImage reads. OnCreate must make the
 * context current before any drawing, and OnDestroy releases the offscreen target while that
 * context is still current.
 */
#include "view/gl2avi_view.h"

#include <QColor>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "assets/program_folder.h"
#include "platform/gl.h"
#include "platform/gl_extensions.h"
#include "view/commands.h"
#include "view/texture_pick.h"

namespace vm {

// Set by FindMultisampleFormat; RenderImage reads g_nMultisamplePixelFormat as a sample count, and
// only while g_bMultisampleFound is non-zero.
unsigned char g_bMultisampleFound = 0;
int g_nMultisamplePixelFormat = 0;

QString OnLineHelpUrl() { return QUrl::fromLocalFile(ProgramFolder() + "/Help/index.html").toString(); }
QString CoverDesignUrl() { return QUrl::fromLocalFile(CoverDesignGuidePath()).toString(); }

namespace {
// The constructor sets this and the destructor clears it only when it still points to that view.
CGL2AviView* g_pView = nullptr;

// ColourRef holds red in the low byte, then green, then blue: 0x00FF8000 becomes red 0x00, green
// 0x80, blue 0xFF.
QRgb toQRgb(ColourRef c) { return qRgb(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)); }
ColourRef fromQRgb(QRgb c) { return ColourRef(qRed(c)) | ColourRef(qGreen(c)) << 8 | ColourRef(qBlue(c)) << 16; }
}

CGL2AviView* GetGLView() { return g_pView; }

bool FindMultisampleFormat(bool extensionSupported, const std::function<bool(int)>& offers) {
    if (!extensionSupported) {
        g_bMultisampleFound = 0;
        return false;
    }
    // Four samples are tried before two, and the first offered count wins.
    for (int samples : {4, 2}) {
        if (offers(samples)) {
            g_bMultisampleFound = 1;
            g_nMultisamplePixelFormat = samples;
            return true;
        }
    }
    // When neither count is offered, an earlier find still stands, while an unsupported extension
    // clears it.
    return g_bMultisampleFound != 0;
}

Projection ViewProjection(int width, int height) {
    // A zero height is treated as 1, so the aspect never divides by zero. FaceAt relies on the
    // same 45-degree vertical field.
    if (height == 0) height = 1;
    return {45.0, double(width) / double(height), 0.5, 990100.0};
}

CGL2AviView::CGL2AviView(Platform& platform) : m_platform(platform) { g_pView = this; }

CGL2AviView::~CGL2AviView() {
    // GL objects can only be freed with their context current, so the target is left alone
    // otherwise.
    if (m_pWindow && m_imageTarget.isReady() && m_pWindow->makeCurrent()) m_imageTarget.release();
    if (g_pView == this) g_pView = nullptr;
}

int CGL2AviView::OnCreate(ViewWindow* window) {
    m_pWindow = window;
    // Without a window, a native context or a current context, creation fails with -1 and no
    // context handle is kept.
    if (!window || !window->nativeContext() || !window->makeCurrent()) {
        m_resources.m_hGLContext = nullptr;
        return -1;
    }
    m_resources.m_hGLContext = window->nativeContext();
    FindMultisampleFormat();
    return 0;
}

bool CGL2AviView::FindMultisampleFormat() {
    ViewWindow* window = m_pWindow;
    return vm::FindMultisampleFormat(HasGLExtension("GL_ARB_multisample"), [window](int samples) {
        // A sample count is offered only when the window can handle that many.
        return window && samples <= window->maxSampleCount();
    });
}

bool CGL2AviView::HasGLExtension(const char* name) const {
    // The context-wide string first; the core profile has none, so fall back
    // to the indexed list there.
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list) return ExtensionListed(list, name);
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // Without the single string, each extension is read by its index until one matches.
    for (GLint i = 0; i < count; ++i) {
        const auto* one = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (one && ExtensionListed(one, name)) return true;
    }
    return false;
}

void CGL2AviView::ApplyProjection(int width, int height) {
    const Projection p = ViewProjection(width, height);
    // The viewport gets the same height clamp as the projection, but m_nViewHeight keeps the size
    // as given.
    glViewport(0, 0, width, height == 0 ? 1 : height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(p.fovY, p.aspect, p.zNear, p.zFar);
    glMatrixMode(GL_MODELVIEW);
    // The modelview matrix is reset, so every frame starts from the eye.
    glLoadIdentity();
    m_nViewWidth = width;
    m_nViewHeight = height;
}

void CGL2AviView::ApplyTileFrustum(int width, int height, const ImageOptions& tile) {
    // The whole picture's frustum at the near plane, cut to the tile's rows
    // and columns: tiles drawn this way join without a seam.
    const Projection p = ViewProjection(tile.fullWidth, tile.fullHeight);
    const double top = p.zNear * std::tan(p.fovY * M_PI / 360.0), right = top * p.aspect;
    // Tile columns count from the picture's left edge at -right. For a 100-wide picture with tileX
    // = -100 and width 300, x0 = -3·right and x1 = 3·right, so the drawing reaches three times as
    // wide.
    const double x0 = -right + 2.0 * right * tile.tileX / tile.fullWidth;
    const double x1 = -right + 2.0 * right * (tile.tileX + width) / tile.fullWidth;
    // Tile rows count down from the top, while the frustum's y grows upward; that is why y0 uses
    // the tile's bottom row.
    const double y0 = top - 2.0 * top * (tile.tileY + height) / tile.fullHeight;
    const double y1 = top - 2.0 * top * tile.tileY / tile.fullHeight;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(x0, x1, y0, y1, p.zNear, p.zFar);
    glMatrixMode(GL_MODELVIEW);
}

void CGL2AviView::OnSize(int width, int height) {
    ApplyProjection(width, height);
    if (m_pWindow) m_pWindow->invalidate();
}

bool CGL2AviView::RenderImage(int width, int height, const ImageOptions& options, FramePixels& out) {
    // `out` keeps its buffer when the size stays: a read into it costs no
    // allocation then.
    if (width <= 0 || height <= 0 || !m_pWindow || !m_pWindow->makeCurrent()) {
        out.bytes.clear();
        return false;
    }
    // The offscreen target uses the sample count found at creation, or none.
    const int samples = g_bMultisampleFound ? g_nMultisamplePixelFormat : 0;
    bool ok = m_imageTarget.ensure(width, height, samples);
    if (ok) {
        // ApplyProjection overwrites the stored view size, so it is saved here and restored after
        // the read.
        const int viewWidth = m_nViewWidth, viewHeight = m_nViewHeight;
        m_imageTarget.bindForDrawing();
        ApplyProjection(width, height);
        if (options.fullWidth > 0 && options.fullHeight > 0) ApplyTileFrustum(width, height, options);
        float background[3];
        std::copy(m_scene.m_fBackRGB, m_scene.m_fBackRGB + 3, background);
        // Only the background colour is swapped for the draw, and it is put back before anything
        // can read the scene again.
        if (options.background)
            std::copy(options.background->begin(), options.background->end(), m_scene.m_fBackRGB);
        DrawFrame();
        std::copy(background, background + 3, m_scene.m_fBackRGB);
        ok = m_imageTarget.read(options.layout, out);
        // Rebinding the window's framebuffer sends the next on-screen draw to the window, not to
        // the image target.
        glBindFramebuffer(GL_FRAMEBUFFER, m_pWindow->defaultFramebuffer());
        ApplyProjection(viewWidth, viewHeight);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_pWindow->defaultFramebuffer());
    }
    // On any failure out's bytes are emptied, which callers check before using the pixels.
    if (!ok) out.bytes.clear();
    return ok;
}

QImage CGL2AviView::RenderImage(int width, int height) {
    FramePixels pixels;
    if (!RenderImage(width, height, ImageOptions(), pixels)) return {};
    return pixels.toImage();
}

void CGL2AviView::OnInitialUpdate() {
    if (!m_pWindow || !m_pWindow->makeCurrent()) return;
    InitScene();
    // Counts the initial updates served.
    ++m_initialUpdates;
    m_pWindow->invalidate();
}

void CGL2AviView::OnDraw() {
    if (!m_pWindow || !m_pWindow->makeCurrent()) return;
    RenderFrame();
    m_pWindow->swapBuffers();
}

void CGL2AviView::OnDestroy() {
    // The host calls this with its context still current.
    m_imageTarget.release();
    m_resources.m_hGLContext = nullptr;
    m_pWindow = nullptr;
}

bool CGL2AviView::OnCommand(int id) {
    // Commands arrive between frames: the handlers draw and load textures.
    if (m_pWindow) m_pWindow->makeCurrent();
    switch (id) {
        case cmd::FileNew:
            // The command counts as handled even when the user keeps the current scene.
            if (ConfirmDiscardChanges()) {
                OnNewScene();
                TellSceneDocument(SceneDocument::New, {});
            }
            return true;
        case cmd::EditUndo: OnEditUndo(); return true;
        case cmd::EditRedo: OnEditRedo(); return true;
        case cmd::SaveScreenshot: OnSaveScreenshot(); return true;
        case cmd::CopyImage: OnCopyImage(); return true;
        case cmd::ExportPicture: OnExportPicture(); return true;
        case cmd::OpenSettings: OnOpenSettings(); return true;
        case cmd::SaveSettings: OnSaveSettings(); return true;
        case cmd::VideoSettings: OnVideoSettings(); return true;
        case cmd::OnLineHelp: OnOnLineHelp(); return true;
        case cmd::BackgroundColour: OnBackgroundColour(); return true;
        case cmd::FitPackage: OnFitPackage(); return true;
        case cmd::StudioLook: OnStudioLook(); return true;
        case cmd::ExportSpinPage: OnExportSpinPage(); return true;
        // Returning false lets the host handle ids this view does not know.
        default: return false;
    }
}

void CGL2AviView::OnOnLineHelp() { m_platform.openUrl(OnLineHelpUrl()); }

void CGL2AviView::OnBackgroundColour() {
    const std::optional<QRgb> chosen = m_platform.chooseColour(toQRgb(m_scene.m_rgbBackground));
    if (!chosen) return;
    // The edit goes through EditScene under its own name, and it sets the colour both as a
    // ColourRef and as floats 0..1, so red 255 becomes 1.0.
    EditScene(QStringLiteral("Background Colour"), [&](SceneState& s) {
        s.m_rgbBackground = fromQRgb(*chosen);
        s.m_fBackRGB[0] = float(qRed(*chosen)) / 255.0f;
        s.m_fBackRGB[1] = float(qGreen(*chosen)) / 255.0f;
        s.m_fBackRGB[2] = float(qBlue(*chosen)) / 255.0f;
    });
    if (m_pWindow && m_pWindow->makeCurrent()) {
        // The window is cleared to the new colour at once, before the next full redraw.
        glClearColor(m_scene.m_fBackRGB[0], m_scene.m_fBackRGB[1], m_scene.m_fBackRGB[2], 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_pWindow->invalidate();
    }
}

}  // namespace vm
