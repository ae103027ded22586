// The shape cache: named body outlines read from shape files, added to Box2D bodies on demand.
//
//     GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
//     cache->addShapesWithFile("blockShape.plist");
//     cache->addFixturesToBody(body, "P4_block1");
//
// A shape file is a property list: "metadata" (with "format" 1 and "ptm_ratio", pixels per metre)
// and "bodies", a dictionary from body name to its "anchorpoint" ("{x,y}") and "fixtures". Each
// fixture has its filter ("filter_categoryBits", "filter_maskBits", "filter_groupIndex"),
// "friction", "density", "restitution", "isSensor", "userdataCbValue" and "fixture_type": "POLYGON"
// with "polygons" (arrays of "{x,y}" points) or "CIRCLE" with "circle" ("radius", "position").
// Numbers may be written as strings. Coordinates are divided by the file's ratio when the file is
// read, so the cache holds metres. An absent setting takes Box2D's default (category 1, mask
// 0xFFFF, friction 0.2, density 0); an absent callback value is 0.
//
// Problems are reported through the assertion log and never stop the program: a file that cannot
// be read or is empty loads nothing, a format other than 1 is reported and read all the same, an
// unknown fixture type, bad numbers or a polygon Box2D cannot take (see GB2ShapePolygon.h) skips
// that fixture or polygon with a message naming the body. A polygon of more than 8 points is cut
// into convex pieces of at most 8, one fixture each with the same settings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/base/Geometry.h"
#include "engine/data/PropertyList.h"

// One polygon or circle of a named shape: a complete fixture definition that owns its shape.
struct FixtureDef {
    b2FixtureDef fixture;  // fixture.shape points at shape; user data stays empty
    std::unique_ptr<b2Shape> shape;
    int callbackData = 0;  // "userdataCbValue"
};

// One named shape: its fixtures in file order and its anchor point.
struct BodyDef {
    std::vector<FixtureDef> fixtures;
    engine::Vec2 anchorPoint;
};

class GB2ShapeCache {
public:
    // The process-wide cache, created empty on first use and never destroyed.
    static GB2ShapeCache* sharedGB2ShapeCache();

    // Reads a shape file (an asset name) and adds its bodies; a name already present is replaced.
    void addShapesWithFile(const std::string& plist);
    // The same from a property list already read.
    void addShapesWithDictionary(const engine::PlistValue& dictionary);

    // Creates on body one fixture per stored fixture of the named shape, in file order. When the
    // design size is not 1024 x 768 (768 x 1024 upright) polygons are stretched by its factors;
    // circles are not. A scaled polygon Box2D cannot take is reported and skipped; a shape whose
    // mass would lie too far from the body's origin for Box2D's single precision adds nothing.
    void addFixturesToBody(b2Body* body, const std::string& shape);
    // The anchor point stored for the named shape ((0, 0), reported, for an unknown name).
    engine::Vec2 anchorPointForShape(const std::string& shape) const;

    // Forgets every shape.
    void reset();

    // Pixels per metre of the last file read.
    float getPtmRatio() const { return ptmRatio_; }
    // The named shape, or null.
    const BodyDef* bodyDef(const std::string& shape) const;
    // Number of named shapes.
    size_t shapeCount() const { return shapeObjects_.size(); }

private:
    GB2ShapeCache() = default;

    std::map<std::string, BodyDef, std::less<>> shapeObjects_;
    float ptmRatio_ = 32;
};
