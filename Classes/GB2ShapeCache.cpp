/*
 * Turns shape-file property lists into ready Box2D fixture definitions and copies them onto bodies
 * on request. Loading divides each coordinate by the file's ratio, passes polygons through
 * gb2::convexPieces and files the result by body name in shapeObjects_. addFixturesToBody finds
 * the entry through bodyDef, stretches its polygons to the window, checks the combined mass and
 * only then touches the body. A name must therefore be loaded before it is used. Stored shapes are
 * already in metres, so a later file with another ratio changes ptmRatio_ but not the shapes
 * loaded earlier.
 */
#include "Classes/GB2ShapeCache.h"

#include <cmath>
#include <deque>
#include <string_view>

#include "Classes/GB2ShapePolygon.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

using engine::PlistValue;

// Reports a problem through the assertion log and goes on.
#define SHAPE_REPORT(message) \
    ::engine::assertFailed(std::string(message).c_str(), __FILE__, __func__, __LINE__)

namespace {

// One coordinate: the property-list reader's reading of a number written as text.
bool parseNumber(std::string_view text, double& value) {
    // Wrapping the text in a string value leaves the decision to isNumber; on failure value keeps
    // what the caller put there.
    PlistValue number = PlistValue::makeString(std::string(text));
    if (!number.isNumber()) return false;
    value = number.asDouble();
    return true;
}

// A point written "{x,y}"; false when the text is not of that form.
bool parsePoint(const PlistValue& value, double& x, double& y) {
    std::string_view text = value.string();
    // Splits at the first comma and the last closing brace: "{3,4}" has them at 2 and 4, giving
    // "3" and "4". With a second comma, as in "{1,2,3}", the remainder "2,3" goes to parseNumber
    // whole.
    size_t open = text.find('{'), comma = text.find(','), close = text.rfind('}');
    if (open == std::string_view::npos || comma == std::string_view::npos ||
        close == std::string_view::npos || !(open < comma && comma < close))
        return false;
    return parseNumber(text.substr(open + 1, comma - open - 1), x) &&
           parseNumber(text.substr(comma + 1, close - comma - 1), y);
}

// The value under key, or an empty value.
const PlistValue& child(const PlistValue& dict, std::string_view key) {
    // The static value gives the returned reference something that outlives the call when the key
    // is absent.
    static const PlistValue none;
    const PlistValue* value = dict.find(key);
    return value ? *value : none;
}

// def also comes back for a value that is present but not a number, without a report.
double number(const PlistValue& dict, std::string_view key, double def) {
    const PlistValue* value = dict.find(key);
    return value && value->isNumber() ? value->asDouble(def) : def;
}

int integer(const PlistValue& dict, std::string_view key, int def) {
    const PlistValue* value = dict.find(key);
    return value && value->isNumber() ? value->asInt(def) : def;
}

// The same limit, in metres, that convexPieces applies to polygon points; infinities and NaN fail
// too.
bool inRange(double v) {
    return std::isfinite(v) && std::abs(v) <= gb2::kMaxCoordinate;
}

// Both numbers in these messages count from 0, in file order.
std::string where(const std::string& body, size_t fixture) {
    return " (body \"" + body + "\", fixture " + std::to_string(fixture) + ")";
}

std::string where(const std::string& body, size_t fixture, size_t polygon) {
    return " (body \"" + body + "\", fixture " + std::to_string(fixture) + ", polygon " +
           std::to_string(polygon) + ")";
}

// The settings every fixture of one file entry shares; false when a number cannot be used.
bool readSettings(const PlistValue& f, b2FixtureDef& def) {
    // def arrives with Box2D's defaults, which stand in for absent keys. The casts keep the low 16
    // bits, so a mask written as 65535 or as -1 gives 0xFFFF.
    def.filter.categoryBits = static_cast<uint16>(integer(f, "filter_categoryBits", def.filter.categoryBits));
    def.filter.maskBits = static_cast<uint16>(integer(f, "filter_maskBits", def.filter.maskBits));
    def.filter.groupIndex = static_cast<int16>(integer(f, "filter_groupIndex", def.filter.groupIndex));
    const double friction = number(f, "friction", def.friction);
    const double density = number(f, "density", def.density);
    const double restitution = number(f, "restitution", def.restitution);
    const PlistValue* sensor = f.find("isSensor");
    def.isSensor = sensor && sensor->asBool(false);
    // The test is made after narrowing because a number such as 1e39 is finite as a double but not
    // as a float. A negative restitution passes.
    if (!std::isfinite(float(friction)) || !std::isfinite(float(density)) ||
        !std::isfinite(float(restitution)) || friction < 0 || density < 0)
        return false;
    def.friction = float(friction);
    def.density = float(density);
    def.restitution = float(restitution);
    return true;
}

// True when Box2D, recomputing the body's mass with the added shapes, keeps a positive rotational
// inertia about the centre of mass in single precision (a small shape far from the body's origin
// loses it to rounding, and Box2D aborts).
bool massFits(const b2Body* body, const std::vector<std::pair<const b2Shape*, float>>& added) {
    // Sums are kept in double so that this check does not suffer the rounding it looks for. The
    // inertia is about the body's origin, as ComputeMass gives it.
    double mass = 0, mx = 0, my = 0, inertia = 0;
    auto add = [&](const b2Shape& shape, float density) {
        if (density == 0) return;
        b2MassData data;
        shape.ComputeMass(&data, density);
        mass += data.mass;
        mx += double(data.mass) * data.center.x;
        my += double(data.mass) * data.center.y;
        inertia += data.I;
    };
    // Fixtures already on the body count as well, since Box2D recomputes the mass from all of
    // them.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        add(*f->GetShape(), f->GetDensity());
    for (const auto& [shape, density] : added) add(*shape, density);
    if (!(mass < 1e30 && inertia < 1e30)) return false;  // also false for NaN
    // Without mass or inertia, as when every density is 0, there is nothing to lose to rounding.
    if (mass <= 0 || inertia <= 0) return true;
    if (mass < 1e-20 || inertia < 1e-20) return false;
    const double cx = mx / mass, cy = my / mass;
    // Parallel-axis theorem: what remains about the centre of mass must exceed a ten-thousandth of
    // the total. A disc of mass 1 and radius 1 has 0.5 of its own: 10 m out the total is 100.5 and
    // 0.5 beats 0.01; 100 m out it is 10000.5 and 0.5 fails against 1.
    return inertia - mass * (cx * cx + cy * cy) > 1e-4 * inertia;
}

}  // namespace

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache() {
    static GB2ShapeCache* cache = new GB2ShapeCache();
    return cache;
}

void GB2ShapeCache::addShapesWithFile(const std::string& plist) {
    // A missing file returns before anything changes, so earlier shapes and ptmRatio_ stay.
    std::optional<std::string> content = engine::FileUtils::instance().readFile(plist);
    if (!content) {
        SHAPE_REPORT("Shape-file not found");
        return;
    }
    addShapesWithDictionary(engine::plist::parse(*content, plist));
}

void GB2ShapeCache::addShapesWithDictionary(const PlistValue& dictionary) {
    if (!dictionary.isDict() || dictionary.dict().empty()) {
        SHAPE_REPORT("plist file empty or not existing");
        return;
    }
    const PlistValue& metadata = child(dictionary, "metadata");
    if (integer(metadata, "format", 0) != 1) SHAPE_REPORT("Format not supported");
    // A missing ratio becomes 0. The divisions below then give infinity or NaN, which the range
    // checks reject, so the bodies are stored without fixtures.
    ptmRatio_ = float(number(metadata, "ptm_ratio", 0));
    engine::log("ptmRatio = %f", ptmRatio_);
    const double ratio = ptmRatio_;

    std::vector<b2Vec2> points;
    std::vector<b2PolygonShape> pieces;
    for (const auto& [name, body] : child(dictionary, "bodies").dict()) {
        BodyDef def;
        // The anchor is stored as written; unlike the fixture coordinates it is not divided by the
        // ratio.
        double ax = 0, ay = 0;
        if (parsePoint(child(body, "anchorpoint"), ax, ay))
            def.anchorPoint = engine::Vec2(float(ax), float(ay));

        const PlistValue::Array& list = child(body, "fixtures").array();
        for (size_t fi = 0; fi < list.size(); ++fi) {
            const PlistValue& f = list[fi];
            b2FixtureDef settings;
            if (!readSettings(f, settings)) {
                SHAPE_REPORT(
                    "Fixture with a friction, density or restitution that is not finite, or a negative "
                    "friction or density" +
                    where(name, fi));
                continue;
            }
            const int callback = integer(f, "userdataCbValue", 0);
            // Adds one record with its own copy of the settings. The raw pointer is taken after
            // the move and points at the heap object, so it stays valid when the vector grows or
            // def moves into the map.
            auto append = [&](std::unique_ptr<b2Shape> shape) {
                FixtureDef& record = def.fixtures.emplace_back();
                record.fixture = settings;
                record.shape = std::move(shape);
                record.fixture.shape = record.shape.get();
                record.callbackData = callback;
            };

            const std::string type = f.stringForKey("fixture_type");
            if (type == "POLYGON") {
                const PlistValue::Array& all = child(f, "polygons").array();
                for (size_t pi = 0; pi < all.size(); ++pi) {
                    points.clear();
                    bool readable = true;
                    for (const PlistValue& p : all[pi].array()) {
                        double x = 0, y = 0;
                        // After one bad point the rest are no longer parsed; the zeros pushed in
                        // their place go unused because convexPieces is then not called.
                        readable = readable && parsePoint(p, x, y);
                        points.emplace_back(float(x / ratio), float(y / ratio));
                    }
                    gb2::PolygonProblem problem =
                        readable ? gb2::convexPieces(points, pieces) : gb2::PolygonProblem::NonFinite;
                    if (problem != gb2::PolygonProblem::None) {
                        SHAPE_REPORT(gb2::polygonProblemText(problem) + where(name, fi, pi));
                        // Only this polygon is dropped; the others of the same fixture entry are
                        // still added.
                        continue;
                    }
                    // Up to 8 points give one piece. A convex outline of 10 corners has 8
                    // triangles, shared 4 and 4, so it becomes two fixtures of 6 points each.
                    for (const b2PolygonShape& piece : pieces)
                        append(std::make_unique<b2PolygonShape>(piece));
                }
            } else if (type == "CIRCLE") {
                const PlistValue& circle = child(f, "circle");
                double x = 0, y = 0;
                bool readable = parsePoint(child(circle, "position"), x, y);
                // An absent radius reads as 0 and is refused below.
                const double radius = number(circle, "radius", 0) / ratio;
                x /= ratio, y /= ratio;
                if (!readable || !inRange(x) || !inRange(y) || !inRange(radius) || !(radius > 0)) {
                    SHAPE_REPORT(
                        "Circle with a radius that is not positive, or a centre or radius that is not "
                        "finite or out of range" +
                        where(name, fi));
                    continue;
                }
                auto shape = std::make_unique<b2CircleShape>();
                shape->m_radius = float(radius);
                shape->m_p.Set(float(x), float(y));
                append(std::move(shape));
            } else {
                SHAPE_REPORT("Unknown fixtureType");
            }
        }
        // The entry is stored even if all its fixtures were skipped; addFixturesToBody then finds
        // the name and adds nothing. Replacing a name frees its old shapes.
        shapeObjects_.insert_or_assign(name, std::move(def));
    }
}

void GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) {
    const BodyDef* def = bodyDef(shape);
    if (!body || !def) {
        SHAPE_REPORT("Unknown shape \"" + shape + "\" or no body");
        return;
    }
    // Box2D does not allow new fixtures during a step, for example from inside a contact callback.
    if (body->GetWorld()->IsLocked()) {
        SHAPE_REPORT("Fixtures cannot be added while the world steps");
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A window of 2048 x 1536 gives 2 and 2, one of 1280 x 768 gives 1.25 and 1. A square window
    // takes the upright branch.
    const float sx = win.width <= win.height ? win.width / 768 : win.width / 1024;
    const float sy = win.width <= win.height ? win.height / 1024 : win.height / 768;
    const bool scaled = !(sx == 1 && sy == 1);

    // The shapes to add, each with the definition it comes from; stretched polygons are built here.
    std::deque<b2PolygonShape> stretched;
    // sources and shapes run in parallel: entry i of both describes the same fixture to be made.
    std::vector<const FixtureDef*> sources;
    std::vector<std::pair<const b2Shape*, float>> shapes;
    std::vector<b2Vec2> points;
    std::vector<b2PolygonShape> pieces;
    for (const FixtureDef& f : def->fixtures) {
        if (!scaled || f.shape->GetType() != b2Shape::e_polygon) {
            sources.push_back(&f);
            shapes.emplace_back(f.shape.get(), f.fixture.density);
            continue;
        }
        const auto* polygon = static_cast<const b2PolygonShape*>(f.shape.get());
        points.clear();
        for (int i = 0; i < polygon->m_count; ++i)
            points.emplace_back(polygon->m_vertices[i].x * sx, polygon->m_vertices[i].y * sy);
        // Shrinking can bring points within the welding distance or flatten the outline, so the
        // polygon is checked again. It has at most 8 points, so one piece comes back.
        gb2::PolygonProblem problem = gb2::convexPieces(points, pieces);
        if (problem != gb2::PolygonProblem::None) {
            SHAPE_REPORT(gb2::polygonProblemText(problem) + std::string(" after screen scaling (shape \"") +
                         shape + "\")");
            continue;
        }
        for (const b2PolygonShape& piece : pieces) {
            // A deque does not move its elements when it grows at the end, so the pointers kept in
            // shapes remain valid.
            stretched.push_back(piece);
            sources.push_back(&f);
            shapes.emplace_back(&stretched.back(), f.fixture.density);
        }
    }
    // Checked for the whole shape before the first fixture is made, so a refusal leaves the body
    // unchanged.
    if (!massFits(body, shapes)) {
        SHAPE_REPORT("Shape \"" + shape + "\" has its mass out of range or too far from the body's origin");
        return;
    }
    // Box2D recomputes the mass after every fixture with a density; the fixtures are made without
    // one and the mass is computed once, for the whole shape.
    std::vector<b2Fixture*> created;
    for (size_t i = 0; i < shapes.size(); ++i) {
        b2FixtureDef copy = sources[i]->fixture;
        // CreateFixture clones the shape, so the cache keeps its own and the stretched ones may
        // end with this call.
        copy.shape = shapes[i].first;
        copy.density = 0;
        created.push_back(body->CreateFixture(&copy));
    }
    // SetDensity alone does not update the body's mass; the ResetMassData call after the loop
    // does.
    for (size_t i = 0; i < created.size(); ++i) created[i]->SetDensity(shapes[i].second);
    body->ResetMassData();
}

engine::Vec2 GB2ShapeCache::anchorPointForShape(const std::string& shape) const {
    const BodyDef* def = bodyDef(shape);
    if (!def) {
        SHAPE_REPORT("Unknown shape \"" + shape + "\"");
        return {};
    }
    return def->anchorPoint;
}

void GB2ShapeCache::reset() {
    // Bodies already built keep their cloned shapes, but pointers obtained from bodyDef become
    // invalid. ptmRatio_ keeps its value.
    shapeObjects_.clear();
}

const BodyDef* GB2ShapeCache::bodyDef(const std::string& shape) const {
    // The pointer leads into the map's own node: adding other names leaves it valid, reset does
    // not.
    auto it = shapeObjects_.find(shape);
    return it == shapeObjects_.end() ? nullptr : &it->second;
}
