#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Vector4.h"

// A material: a shader name, a main texture id and named float and vector properties (such as
// "_Amount" or "_offset"). Headless nothing is drawn; the desktop front end reads the properties.
// Materials are owned by whoever made them and shared by pointer.
class Material {
public:
    std::string name;
    std::string shader;
    std::string mainTexture;

    void SetFloat(std::string_view property, float value) { floats[std::string(property)] = value; }
    // 0 for a property never set.
    float GetFloat(std::string_view property) const {
        auto it = floats.find(property);
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetVector(std::string_view property, Vector4 value) { vectors[std::string(property)] = value; }
    Vector4 GetVector(std::string_view property) const {
        auto it = vectors.find(property);
        return it == vectors.end() ? Vector4{} : it->second;
    }
    bool HasProperty(std::string_view property) const {
        return floats.find(property) != floats.end() || vectors.find(property) != vectors.end();
    }

private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vector4, std::less<>> vectors;
};
