// The six-sided package models: the box that the retail boxes, cases, tape,
// cube and paperbacks are scaled from, and the two stacks of DVD cases. Each
// has six objects (front, right, back, left, bottom, top), each with its own
// material, whose index is the face's slot in the texture table.

#include <cmath>

#include "assets/model_set.h"
#include "model_mesh.h"
#include "models.h"

namespace assetgen {

namespace {

constexpr int kFront = 0, kRight = 1, kBack = 2, kLeft = 3, kBottom = 4, kTop = 5;

std::vector<ModelMaterialSpec> boxMaterials() {
    return {{"Front", "box-front.jpg", {255, 255, 255}}, {"Right", "box-right.jpg", {255, 255, 255}},
            {"Back", "box-back.jpg", {255, 255, 255}},   {"Left", "box-left.jpg", {255, 255, 255}},
            {"Bottom", "box-bottom.jpg", {255, 255, 255}}, {"Top", "box-top.jpg", {255, 255, 255}}};
}

std::vector<Part> sixParts() {
    return {Part("Front"), Part("Right"), Part("Back"), Part("Left"), Part("Bottom"), Part("Top")};
}

vm::Model3DS assembleSix(const std::vector<Part>& parts) {
    return AssembleModel(parts, {kFront, kRight, kBack, kLeft, kBottom, kTop}, boxMaterials());
}

// One DVD case standing in its own frame: front cover at +z, spine (rounded)
// at -x, width w, height h, depth d, centred on the origin. Its surfaces go
// into the six parts, moved by `place`.
void dvdCase(std::vector<Part>& parts, double w, double h, double d, const std::function<P3(P3)>& place) {
    const double r = d / 2;          // the spine is a half round of the case's depth
    const double xs = -w / 2 + r;    // where the flat covers meet the round
    const double x1 = w / 2;
    const int arc = 10;
    std::vector<Part> local = sixParts();

    local[kFront].patch([=](double s, double t) { return P3{xs + s * (x1 - xs), -h / 2 + t * h, r}; }, StretchUV(),
                        6, 8, [](double, double) { return P3{0, 0, 1}; });
    local[kBack].patch([=](double s, double t) { return P3{x1 - s * (x1 - xs), -h / 2 + t * h, -r}; }, StretchUV(),
                       6, 8, [](double, double) { return P3{0, 0, -1}; });
    local[kRight].patch([=](double s, double t) { return P3{x1, -h / 2 + t * h, r - s * d}; }, StretchUV(), 2, 8,
                        [](double, double) { return P3{1, 0, 0}; });
    // The spine, seen from -x: the image runs from the back cover (left) to
    // the front cover (right).
    auto spine = [=](double s, double t) {
        const double a = M_PI * (1.5 - s);  // 270 degrees (back) to 90 degrees (front)
        return P3{xs + r * std::cos(a), -h / 2 + t * h, r * std::sin(a)};
    };
    local[kLeft].patch(spine, StretchUV(), arc, 8, [=](double s, double t) {
        const P3 p = spine(s, t);
        return P3{p.x - xs, 0, p.z};
    });

    // Top and bottom: the outline of the cross-section, round spine included.
    std::vector<P3> outline;
    outline.push_back({x1, 0, r});
    outline.push_back({x1, 0, -r});
    for (int i = 0; i <= arc; ++i) {
        const double a = M_PI * (1.5 - double(i) / arc);
        outline.push_back({xs + r * std::cos(a), 0, r * std::sin(a)});
    }
    for (const bool top : {false, true}) {
        std::vector<P3> points;
        std::vector<UV> uvs;
        for (const P3& p : outline) {
            const double u = (p.x + w / 2) / w, across = (p.z + r) / d;
            points.push_back({p.x, top ? h / 2 : -h / 2, p.z});
            uvs.push_back({u, top ? 1 - across : across});  // both read upright from the front
        }
        local[top ? kTop : kBottom].cap(points, uvs, P3{0, top ? 1.0 : -1.0, 0});
    }

    for (int i = 0; i < 6; ++i) {
        local[i].transform(place);
        parts[i].append(local[i]);
    }
}

// A pile of DVD cases lying cover up, the image of each cover upright from
// the front (its top edge away from the viewer), spines to the left.
vm::Model3DS dvdPile(int cases, const std::vector<double>& yaw, const std::vector<P3>& offsets) {
    const double w = 4.05, h = 5.7, d = 0.42;
    std::vector<Part> parts = sixParts();
    for (int k = 0; k < cases; ++k) {
        const double lift = kBoxFloorY + d / 2 + k * (d + 0.004);
        dvdCase(parts, w, h, d, [&](P3 p) {
            P3 q = RotateX(p, -90);  // cover up, image top to the back
            q = RotateY(q, yaw[k % yaw.size()]);
            return q + P3{offsets[k % offsets.size()].x, lift, offsets[k % offsets.size()].z};
        });
    }
    return assembleSix(parts);
}

// Positions along one side of a rounded face, from one edge to the other:
// the round at the low end (45 degrees down to none), the flat middle, the
// round at the high end. `centre` is the point on the flat face's edge the
// round turns about (the flat part's own points for the middle), `lean` the
// tangent of the round's angle, `art` where the face's image is, from -half
// to +half.
struct RoundSample {
    double centre, lean, art;
};

std::vector<RoundSample> roundSamples(double half, double round, int flatCells, int roundCells) {
    const double inner = half - round;
    std::vector<RoundSample> samples;
    auto onRound = [&](double sign, double share) {
        // Exactly 1 at 45 degrees, where the next face's samples meet these.
        const double lean = share == 1.0 ? 1.0 : std::tan(share * M_PI / 4);
        samples.push_back({sign * inner, sign * lean, sign * (inner + round * share)});
    };
    for (int i = roundCells; i > 0; --i) onRound(-1, double(i) / roundCells);
    for (int i = 0; i <= flatCells; ++i) {
        // Symmetric to the bit: the faces whose axes run the other way meet
        // these points.
        const double x = inner * double(2 * i - flatCells) / flatCells;
        samples.push_back({x, 0, x});
    }
    for (int i = 1; i <= roundCells; ++i) onRound(1, double(i) / roundCells);
    return samples;
}

// An axis of the box (0 x, 1 y, 2 z) and its direction (+1 or -1).
struct Axis {
    int index;
    double sign;
};

P3 along(Axis axis, double value) {
    P3 p;
    (axis.index == 0 ? p.x : axis.index == 1 ? p.y : p.z) = axis.sign * value;
    return p;
}

// One face of the rounded box: outward `normal`, the image's u along `across`
// and v along `up` (the orientations of Part::box), reaching half-way round
// the face's four edges and corners.
Part roundedFace(const std::string& name, Axis normalAxis, Axis acrossAxis, Axis upAxis) {
    const P3 normal = along(normalAxis, 1), across = along(acrossAxis, 1), up = along(upAxis, 1);
    const double half = vm::kRoundedBoxHalf, round = vm::kRoundedBoxRound;
    const std::vector<RoundSample> samples = roundSamples(half, round, 10, 4);
    const int n = int(samples.size());
    Part face(name);
    for (const RoundSample& v : samples)
        for (const RoundSample& u : samples) {
            // A corner's point lies on its ball where the directions of
            // the two rounds meet: the two faces beside it get the same points
            // on their shared line.
            // Each axis gets its value once, so the faces beside one another
            // compute their shared points to the same bits (no cracks).
            const P3 centre = along(normalAxis, half - round) + along(acrossAxis, u.centre) + along(upAxis, v.centre);
            const P3 direction = normalized(normal + along(acrossAxis, u.lean) + along(upAxis, v.lean));
            face.vertex(centre + direction * round, {(u.art + half) / (2 * half), (v.art + half) / (2 * half)});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = j * n + i;
            const RoundSample &u = samples[size_t(i)], &v = samples[size_t(j)];
            const RoundSample &u1 = samples[size_t(i + 1)], &v1 = samples[size_t(j + 1)];
            const P3 outward = normal + across * (0.5 * (u.lean + u1.lean)) + up * (0.5 * (v.lean + v1.lean));
            face.quad(a, a + 1, a + n + 1, a + n, outward);
        }
    return face;
}

}  // namespace

vm::Model3DS BuildRoundedBox() {
    const Axis x{0, 1}, y{1, 1}, z{2, 1}, minusX{0, -1}, minusY{1, -1}, minusZ{2, -1};
    std::vector<Part> parts = {roundedFace("Front", z, x, y),         roundedFace("Right", x, minusZ, y),
                               roundedFace("Back", minusZ, minusX, y), roundedFace("Left", minusX, z, y),
                               roundedFace("Bottom", minusY, x, z),    roundedFace("Top", y, x, minusZ)};
    return assembleSix(parts);
}

vm::Model3DS BuildCube() {
    const double a = kBoxHalf;
    std::vector<Part> parts = sixParts();
    // Each face is subdivided so that a spot light falls smoothly across it;
    // the orientations are those of Part::box.
    for (int i = 0; i < 6; ++i) {
        Part face(parts[i].name());
        switch (i) {
            case kFront:
                face.patch([=](double s, double t) { return P3{-a + 2 * a * s, -a + 2 * a * t, a}; }, StretchUV(), 10,
                           10, [](double, double) { return P3{0, 0, 1}; });
                break;
            case kRight:
                face.patch([=](double s, double t) { return P3{a, -a + 2 * a * t, a - 2 * a * s}; }, StretchUV(), 10,
                           10, [](double, double) { return P3{1, 0, 0}; });
                break;
            case kBack:
                face.patch([=](double s, double t) { return P3{a - 2 * a * s, -a + 2 * a * t, -a}; }, StretchUV(), 10,
                           10, [](double, double) { return P3{0, 0, -1}; });
                break;
            case kLeft:
                face.patch([=](double s, double t) { return P3{-a, -a + 2 * a * t, -a + 2 * a * s}; }, StretchUV(),
                           10, 10, [](double, double) { return P3{-1, 0, 0}; });
                break;
            case kBottom:
                face.patch([=](double s, double t) { return P3{-a + 2 * a * s, -a, -a + 2 * a * t}; }, StretchUV(),
                           10, 10, [](double, double) { return P3{0, -1, 0}; });
                break;
            case kTop:
                face.patch([=](double s, double t) { return P3{-a + 2 * a * s, a, a - 2 * a * t}; }, StretchUV(), 10,
                           10, [](double, double) { return P3{0, 1, 0}; });
                break;
        }
        parts[i] = face;
    }
    return assembleSix(parts);
}

vm::Model3DS BuildDVDStack1() {
    return dvdPile(5, {-3, 2, -1, 4, 0}, {{0.05, 0, 0.02}, {-0.06, 0, -0.04}, {0.03, 0, 0.05}, {-0.02, 0, 0}, {0, 0, 0}});
}

vm::Model3DS BuildDVDStack2() {
    return dvdPile(9, {4, -5, 1, -8, 6, -2, 9, -4, 2},
                   {{0.1, 0, 0.05}, {-0.15, 0, -0.1}, {0.2, 0, 0.1}, {-0.1, 0, 0.15}, {0.05, 0, -0.12},
                    {-0.2, 0, 0.05}, {0.15, 0, -0.05}, {-0.05, 0, 0.1}, {0.1, 0, 0}});
}

}  // namespace assetgen
