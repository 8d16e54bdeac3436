#pragma once
#include <string>

// Values authored per clip; the counter note reads its start count from IntParameter.
struct RhythmClipParameters {
    int m_IntParameter = 0;
    std::string m_StringParameter;
    float m_FloatParameter = 0.0f;
    std::string m_ObjectReferenceParameter;  // an asset address

    int IntParameter() const { return m_IntParameter; }
    const std::string& StringParameter() const { return m_StringParameter; }
    float FloatParameter() const { return m_FloatParameter; }
    const std::string& ObjectReferenceParameter() const { return m_ObjectReferenceParameter; }
};
