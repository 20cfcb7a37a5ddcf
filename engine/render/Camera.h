#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a camera clears its part of the screen with before drawing.
enum class CameraClearFlags {
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

// A view into the scene. The camera sits at its transform's position and
// looks along its forward (+z), with +y up and +x to the right (left-handed).
// Screen points are in pixels with the origin at the bottom-left corner of the
// screen; viewport points run 0..1 across the camera's own rectangle; the z of
// a screen or viewport point is the distance in world units in front of the
// camera, measured along its forward.
class Camera : public Behaviour {
    ENGINE_OBJECT(Camera, Behaviour, "engine", 0)

public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other) = default;

    // The first enabled camera (in the order they were enabled) whose object
    // is tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    // The same into a list the caller keeps (cleared first).
    static void AllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

    // Projection.
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    // Half the view's height in world units (orthographic projection).
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float value) { _orthographicSize = value; }
    // Vertical field of view in degrees (perspective projection).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Width over height. Follows the camera's pixel rectangle unless set.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { _aspectSet = false; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float value) { _nearClipPlane = value; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float value) { _farClipPlane = value; }

    // Drawing settings.
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color value) { _backgroundColor = value; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags value) { _clearFlags = value; }
    // Bit i set: objects on layer i are drawn.
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int value) { _cullingMask = value; }
    // Cameras draw in increasing depth; the higher one ends on top.
    float depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }

    // The part of the screen the camera draws to: normalised (0..1) and in pixels.
    Rect rect() const { return _rect; }
    void SetRect(Rect value) { _rect = value; }
    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    // Clip-space matrices (view space looks down -z, depth -1..1), for
    // renderers and frustum tests.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // Conversions between world, screen and viewport points.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the point: along the camera's forward
    // when orthographic, away from the camera's position when perspective.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The point in the camera's own frame (+z forward), and back.
    Vector3 WorldToLocal(Vector3 world) const;
    Vector3 LocalToWorld(Vector3 local) const;
    // Half the view's width and height at one unit of distance (perspective)
    // or at any distance (orthographic).
    Vector2 HalfExtents() const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _aspect = 1.0f;
    bool _aspectSet = false;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor = Color(0.19f, 0.3f, 0.47f, 0.0f);
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    int _cullingMask = -1;
    float _depth = 0.0f;
    Rect _rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
};

} // namespace engine
