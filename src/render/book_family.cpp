// The book family renderer: the four parts of the book with their floor
// reflections, and the shadow; the default images of the kinds that have them.

#include "render/book_family.h"

#include "platform/gl.h"
#include "render/floor_effects.h"
#include "render/lighting.h"
#include "render/package_shape.h"
#include "render/package_floor.h"
#include "render/reflection_fade.h"
#include "render/renderers.h"
#include "render/soft_shadow.h"

namespace vm {

namespace {

// The models of one book kind, indexed by BookPart: the upright parts and their mirrored copies
// drawn below the floor.
struct KindModels {
    ModelId part[4];    // front, back, spine, page block
    ModelId mirror[4];
};

// Rows are read by int(BookKind), so they follow the order BookKindOf returns: hard back, curled,
// open, display, stand-up, e-zine. Keep the two in step when a kind is added.
const KindModels kKindModels[6] = {
    {{ModelId::FrontCover1, ModelId::BackCover1, ModelId::Binder1, ModelId::Page1},
     {ModelId::FrontCover1M, ModelId::BackCover1M, ModelId::SpineCover1M, ModelId::Page1M}},
    {{ModelId::FrontCurl, ModelId::BackCurl, ModelId::SpineCurl, ModelId::PageCurl},
     {ModelId::FrontCurlM, ModelId::BackCurlM, ModelId::SpineCurlM, ModelId::PageCurlM}},
    {{ModelId::FrontOpen, ModelId::BackOpen, ModelId::SpineOpen, ModelId::PageOpen},
     {ModelId::FrontOpenM, ModelId::BackOpenM, ModelId::SpineOpenM, ModelId::PageOpenM}},
    {{ModelId::FrontDisplay, ModelId::BackDisplay, ModelId::BinderDisplay, ModelId::PageDisplay},
     {ModelId::FrontDisplayM, ModelId::BackDisplayM, ModelId::BinderDisplayM, ModelId::PageDisplayM}},
    {{ModelId::StandUpOpenFront, ModelId::StandUpOpenBack, ModelId::StandUpOpenSpine, ModelId::StandUpOpenPage},
     {ModelId::StandUpOpenFrontM, ModelId::StandUpOpenBackM, ModelId::StandUpOpenSpineM,
      ModelId::StandUpOpenPageM}},
    {{ModelId::EZinesFront, ModelId::EZinesBack, ModelId::EZinesLeft, ModelId::EZinesPage},
     {ModelId::EZinesFrontM, ModelId::EZinesBackM, ModelId::EZinesLeftM, ModelId::EZinesPageM}},
};

// Default front, back and spine files; BookImageFiles hands these arrays out, so each holds
// exactly three entries in that order.
const char* const kHardBackImages[3] = {"Design Images/front.jpg", "Design Images/back.jpg",
                                        "Design Images/Spine.jpg"};
const char* const kCurlImages[3] = {"Design Images/curvy-book-front.jpg", "Design Images/curvy-book-back.jpg",
                                    "Design Images/curvy-book-spine.jpg"};
const char* const kEzineImages[3] = {"Design Images/ezine-cover.jpg", "Design Images/ezine-back.jpg",
                                     "Design Images/ezine-spine.jpg"};

// The face (scene face index) whose plain flag and colour a part uses; the
// page block has none.
int faceOfPart(BookPart part) {
    switch (part) {
        case BookPart::Front: return 0;
        case BookPart::Back: return 1;
        case BookPart::Spine: return 2;
        case BookPart::Page: break;
    }
    // -1 tells callers the page block has no face; they must check face >= 0 before indexing the
    // scene's face arrays.
    return -1;
}

void setLight1(GLenum what, float a, float b, float c, float d) {
    const GLfloat values[4] = {a, b, c, d};
    glLightfv(GL_LIGHT1, what, values);
}

// Draws the book family for one frame from the scene without changing it; a new one is built by
// each RenderBookFamily call.
class BookFamilyRenderer {
public:
    // The cover's width and thickness factors are fixed at construction; ShownFrontShape runs once
    // for each.
    BookFamilyRenderer(const SceneState& scene, const GlResources& resources)
        : v(scene), res(resources), kind(BookKindOf(scene.m_fBookKind)),
          widthFactor(ShownFrontShape(scene, resources).widthFactor),
          depthFactor(ShownFrontShape(scene, resources).depthFactor) {}

    void render() {
        // Family values above 1 belong to other renderers, so this one draws nothing for them.
        if (v.m_fPackageFamily > 1.0f) return;
        if (res.studio()) {
            renderStudio();
            return;
        }
        // The classic look draws each part and then its mirror; with the model hidden, only the
        // shadow below is drawn.
        if (IsSet(v.m_fModelBook)) {
            drawPartAndReflection(BookPart::Front);
            drawPartAndReflection(BookPart::Back);
            drawReflection(BookPart::Spine);  // the spine's mirror goes first
            drawPart(BookPart::Spine);
            drawPartAndReflection(BookPart::Page);
        }
        DrawBookFamilyShadow(v, widthFactor);
    }

private:
    // The studio look: the parts under the studio light, then their fading
    // mirrors, then the soft shadow.
    void renderStudio() {
        // With the model hidden, the studio look draws nothing, not even the shadow.
        if (!IsSet(v.m_fModelBook)) return;
        // The floor is built from BookMatrix, the same placement the parts get, so light, mirror
        // and shadow line up with the drawn book.
        const PackageOnFloor floor = BookPackageOnFloor(v, res);
        ApplyStudioLight(v, floor);
        for (BookPart part : {BookPart::Front, BookPart::Back, BookPart::Spine, BookPart::Page}) drawPart(part);
        if (IsSet(v.m_fReflection))
            DrawFadingReflection(v, floor, [this] {
                for (BookPart part : {BookPart::Front, BookPart::Back, BookPart::Spine, BookPart::Page}) {
                    // Each part restarts from the identity because transform multiplies onto the
                    // current modelview matrix.
                    glMatrixMode(GL_MODELVIEW);
                    glLoadIdentity();
                    PrepareBookPart(v, res, part, true);
                    transform(-v.m_fTilt);
                    DrawMesh(GetModel(BookPartMirror(kind, part)));
                }
            });
        if (IsSet(v.m_fShadow)) DrawSoftShadow(v, floor, IsSet(v.m_fReflection));
    }

    // Position at 0.02 per unit, with depth shifted so m_fPosZ 1000 sits at 0, then turns about X,
    // Y, Z, the lean about the bottom-edge pivot, and the size last, so the pivot is in unscaled
    // model units. m_fSize 20 on X gives widthFactor × 1.2.
    void transform(float tilt) {
        glTranslatef(0.02f * v.m_fPosX, 0.02f * v.m_fPosY, 0.02f * (v.m_fPosZ - 1000.0f));
        glRotatef(v.m_fRotX, 1, 0, 0);
        glRotatef(v.m_fRotY, 0, 1, 0);
        glRotatef(v.m_fRotZ, 0, 0, 1);
        // The book leans about its bottom edge, 5.8 below and 1 behind its origin.
        glTranslatef(0.0f, -5.8f, -1.0f);
        glRotatef(tilt, 1, 0, 0);
        glTranslatef(0.0f, 5.8f, 1.0f);
        glScalef(widthFactor * (1.0f + 0.01f * v.m_fSize[0]), 1.0f + 0.01f * v.m_fSize[1],
                 depthFactor * (1.0f + 0.01f * v.m_fSize[2]));
    }

    // Loading the identity first keeps each part independent of what was drawn before;
    // PrepareBookPart sets colour, light and texture before the transform.
    void drawPart(BookPart part) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        PrepareBookPart(v, res, part, false);
        transform(v.m_fTilt);
        DrawMesh(GetModel(BookPartModel(kind, part)));
    }

    // Mirrors use the negated lean, so the copy below the floor leans the other way; nothing is
    // drawn while the reflection is off.
    void drawReflection(BookPart part) {
        if (!IsSet(v.m_fReflection)) return;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        PrepareBookPart(v, res, part, true);
        transform(-v.m_fTilt);
        // The comparison uses BookKind's declared order: hard back, curled and open scale the fade
        // by 0.02, the later kinds by 1/60.
        const float factor = kind <= BookKind::Open ? 0.02f : 1.0f / 60.0f;
        BeginBookReflectionFade(v, part, v.m_fRotX, v.m_fPosZ, factor);
        DrawMesh(GetModel(BookPartMirror(kind, part)));
        EndBookReflectionFade(v);
    }

    void drawPartAndReflection(BookPart part) {
        drawPart(part);
        drawReflection(part);
    }

    const SceneState& v;
    const GlResources& res;
    BookKind kind;
    // The cover in its image's proportions, the book as thick as its spine
    // image says (render/package_shape.h).
    float widthFactor, depthFactor;
};

}  // namespace

// Upper bounds, two values per kind: anything up to 1 (negatives too) is a hard back, up to 3
// curled, up to 5 open, and so on; 1.5 gives curled, anything above 9 an e-zine.
BookKind BookKindOf(float bookKind) {
    if (bookKind <= 1.0f) return BookKind::HardBack;
    if (bookKind <= 3.0f) return BookKind::Curled;
    if (bookKind <= 5.0f) return BookKind::Open;
    if (bookKind <= 7.0f) return BookKind::Display;
    if (bookKind <= 9.0f) return BookKind::StandUp;
    return BookKind::EZine;
}

// Must stay in step with BookFamilyRenderer::transform, since the studio floor, light and shadow
// are built from this matrix while the parts are drawn through GL calls.
QMatrix4x4 BookMatrix(const SceneState& v, const GlResources& res) {
    // The renderer's transform(m_fTilt), as a matrix.
    QMatrix4x4 m;
    m.translate(0.02f * v.m_fPosX, 0.02f * v.m_fPosY, 0.02f * (v.m_fPosZ - 1000.0f));
    m.rotate(v.m_fRotX, 1, 0, 0);
    m.rotate(v.m_fRotY, 0, 1, 0);
    m.rotate(v.m_fRotZ, 0, 0, 1);
    m.translate(0.0f, -5.8f, -1.0f);
    m.rotate(v.m_fTilt, 1, 0, 0);
    m.translate(0.0f, 5.8f, 1.0f);
    const FrontShape shape = ShownFrontShape(v, res);
    m.scale(shape.widthFactor * (1.0f + 0.01f * v.m_fSize[0]), 1.0f + 0.01f * v.m_fSize[1],
            shape.depthFactor * (1.0f + 0.01f * v.m_fSize[2]));
    return m;
}

PackageOnFloor BookPackageOnFloor(const SceneState& v, const GlResources& res) {
    // The renderer's placement and pitch: the floor turns with neither the
    // book's turn nor its lean.
    QMatrix4x4 frame;
    frame.translate(0.02f * v.m_fPosX, 0.02f * v.m_fPosY, 0.02f * (v.m_fPosZ - 1000.0f));
    frame.rotate(v.m_fRotX, 1, 0, 0);
    PackageOnFloor floor(frame);
    const BookKind kind = BookKindOf(v.m_fBookKind);
    const QMatrix4x4 book = BookMatrix(v, res);
    for (BookPart part : {BookPart::Front, BookPart::Back, BookPart::Spine, BookPart::Page})
        floor.addModel(GetModel(BookPartModel(kind, part)), book);
    return floor;
}

// Only the curled book and the e-zine have image sets of their own; every other kind takes the
// hard-back set.
const char* const* BookImageFiles(BookKind kind) {
    switch (kind) {
        case BookKind::Curled: return kCurlImages;
        case BookKind::EZine: return kEzineImages;
        default: break;
    }
    return kHardBackImages;
}

// No range check: kind must be one of the six table rows and part one of the four parts.
ModelId BookPartModel(BookKind kind, BookPart part) { return kKindModels[int(kind)].part[int(part)]; }
ModelId BookPartMirror(BookKind kind, BookPart part) { return kKindModels[int(kind)].mirror[int(part)]; }

// Plain faces draw untextured in their colour; the studio look stops after binding the texture,
// while the classic look goes on to set light 1, the spot light and, when active, the normal light
// in the part's colour.
void PrepareBookPart(const SceneState& v, const GlResources& res, BookPart part, bool reflection) {
    const int face = faceOfPart(part);
    const bool plain = face >= 0 && IsSet(v.m_fFacePlain[face]);
    // The page block has no colour of its own: its light takes the front's.
    const float* rgb = v.m_fFaceRGB[face >= 0 ? face : 0];

    // Classic mirrors are drawn unlit; in the studio look the studio light also lights the
    // mirrors.
    if (reflection && !res.studio()) glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (plain) {
        glDisable(GL_TEXTURE_2D);
        glColor4f(rgb[0], rgb[1], rgb[2], 1.0f);
    } else {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    if (res.studio()) {
        // The studio light is set once for the book; the colour is the
        // material. The fade blends the mirror itself.
        if (!reflection) glDisable(GL_BLEND);
        // The page block takes the page texture; the other parts index the face textures by
        // int(part).
        glBindTexture(GL_TEXTURE_2D, part == BookPart::Page ? res.m_texPage : res.m_texBookFace[int(part)]);
        return;
    }
    glDisable(GL_BLEND);
    setLight1(GL_AMBIENT, 0.5f, 0.5f, 0.5f, 1.0f);
    setLight1(GL_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f);
    setLight1(GL_POSITION, 0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_LIGHT1);

    // The spot light is always applied here; the normal light only when NormalLightActive, in the
    // part's colour.
    ApplyBookSpotLight(v);
    if (NormalLightActive(v)) ApplyBookNormalLight(v, rgb);

    TextureName texture = res.m_texPage;
    if (part != BookPart::Page) texture = res.m_texBookFace[int(part)];
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Fog factors follow the pitch: rotX 0 gives p -0.05 and q -1.3; rotX 30 gives p -0.35 and q -1.4.
BookFogFactors BookReflectionFog(float rotX) { return {-0.05f - 0.01f * rotX, -1.3f - rotX / 300.0f}; }

// Fades a mirror by blending when a picture is shown, otherwise by fog. Pair every call with
// EndBookReflectionFade, which turns off what this may turn on.
void BeginBookReflectionFade(const SceneState& v, BookPart part, float rotX, float posZ, float factor) {
    if (IsSet(v.m_fShowPicture)) {
        EnableReflectionBlend(v);
        // A plain part keeps its colour under the blend's alpha.
        const int face = faceOfPart(part);
        if (face >= 0 && IsSet(v.m_fFacePlain[face])) {
            const float* rgb = v.m_fFaceRGB[face];
            // Alpha grows with the reflection amount: an amount of 20 gives 0.28.
            glColor4f(rgb[0], rgb[1], rgb[2], 0.08f + 0.01f * v.m_fReflectAmount);
        }
        // Under the normal light the lit colour carries no alpha of its own:
        // let the blend's colour drive the material for this pass.
        if (NormalLightActive(v)) glEnable(GL_COLOR_MATERIAL);
        return;
    }
    const BookFogFactors fog = BookReflectionFog(rotX);
    // Worked case: posZ 1000, amount 10, rotX 0 and factor 0.02 give distance -50 and fog from
    // 0.05 to 1.3.
    const float distance = posZ - 5.0f * v.m_fReflectAmount - 1000.0f;
    EnableReflectionFog(v, distance * fog.p * factor, distance * fog.q * factor);
}

// Turns off fog, blending and culling whichever path the fade took, and colour material only where
// the begin call turned it on.
void EndBookReflectionFade(const SceneState& v) {
    if (IsSet(v.m_fShowPicture) && NormalLightActive(v)) glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
}

void RenderBookFamily(const SceneState& scene, const GlResources& res) { BookFamilyRenderer(scene, res).render(); }

}  // namespace vm
