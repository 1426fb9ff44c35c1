/*
 * Both directions change the caller's coordinates in place, and the int overloads serve whole-unit
 * positions without a conversion to float.
 */
#pragma once

// Moves positions between two frames of reference.
class IPosTranslator {
public:
    virtual ~IPosTranslator() = default;
    virtual void translate(float& x, float& y, float& z) const = 0;
    virtual void translate(int& x, int& y, int& z) const = 0;
    virtual void untranslate(float& x, float& y, float& z) const = 0;
    virtual void untranslate(int& x, int& y, int& z) const = 0;
};
