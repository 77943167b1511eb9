#pragma once
// The scene tree. A node has a transform in canvas units (1080 wide, origin at the centre, y up),
// an active flag, a name and a tag, components, and owns its children. World space is canvas units
// divided by 100, on the canvas plane z = 90: GetWorldPosition() of a node at canvas (100, 50) is
// (1, 0.5, 90).
//
// Nodes belong to the engine's active scene unless marked DontDestroyOnLoad. Destroy is deferred to
// the end of the frame; the behaviours get OnDisable and OnDestroy, and their routines, tasks and
// tweens stop.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Pool.h"

namespace engine {

inline constexpr float kCanvasUnitsPerWorldUnit = 100;
inline constexpr float kCanvasPlaneZ = 90;  // the world z of the canvas, and of the pointer's world point

// Keeps a node at its parent's top or bottom edge on any aspect: its local y is then measured from
// that edge (usually negative for Top, positive for Bottom).
enum class EdgeAnchor { None, Top, Bottom };
// The same for the left or right edge on any width: its local x is then measured from that edge.
enum class SideAnchor { None, Left, Right };

class Node final : public Object {
  public:
    template <class T>
    using List = std::vector<std::unique_ptr<T>, PoolAllocator<std::unique_ptr<T>>>;

    std::string name;
    std::string tag;
    Vec3 localPosition;  // canvas units, from the parent's origin (or edge, see anchor)
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vec2 size;                // width and height in canvas units, centred on the origin
    EdgeAnchor anchor = EdgeAnchor::None;
    SideAnchor sideAnchor = SideAnchor::None;

    // A new, active node under `parent`; nullptr puts it at the top of the active scene.
    static Node* Create(std::string name = "Node", Node* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    static void Destroy(Node* node);
    static void Destroy(Node* node, double delay);
    // Moves the node out of the scene so that loading another scene keeps it.
    static void DontDestroyOnLoad(Node* node);
    // The first active node with `tag`, in tree order; nullptr when none.
    static Node* FindWithTag(const std::string& tag);
    static std::vector<Node*> FindAllWithTag(const std::string& tag);

    ~Node() override;

    // Hierarchy.
    Node* GetParent() const { return _parent; }
    // Re-parents (nullptr: the scene's top). With worldPositionStays the world position, rotation
    // and scale are kept; otherwise the local values are.
    void SetParent(Node* parent, bool worldPositionStays = false);
    int GetChildCount() const { return static_cast<int>(_children.size()); }
    Node* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Node* ancestor) const;
    // A direct child by name, or a path of names joined by "/".
    Node* Find(const std::string& path) const;
    // Any descendant with the name, depth first.
    Node* FindDescendant(const std::string& name) const;

    // Activity.
    void SetActive(bool active);
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;

    // Transform.
    void SetLocalScale(float uniform) { localScale = {uniform, uniform, uniform}; }
    // Local position after the edge anchor, in the parent's canvas units.
    Vec3 GetAnchoredPosition() const;
    // Local -> parent, and local -> canvas (canvas units).
    Affine2D GetLocalMatrix() const;
    Affine2D GetCanvasMatrix() const;
    Vec3 GetWorldPosition() const;
    void SetWorldPosition(Vec3 world);
    float GetWorldRotation() const;
    Vec3 GetLossyScale() const;
    // A point in this node's local canvas units to world units, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The node's rect (size, centred) contains the canvas point.
    bool ContainsCanvasPoint(Vec2 canvas) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        static_cast<Component*>(component)->_node = this;
        if (_components.empty())
            _components.reserve(4);  // most nodes have one to four; grow once, not three times
        _components.push_back(std::move(owned));
        if (static_cast<Component*>(component)->_isBehaviour)
            ComponentAdded(component);  // only behaviours have a lifecycle to start
        return component;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (T* found = ComponentCast<T>(c.get()))
                return found;
        }
        return nullptr;
    }
    // This node first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeSelf)
            return;
        for (const auto& c : _components) {
            if (T* found = ComponentCast<T>(c.get()))
                out.push_back(found);
        }
        for (const auto& child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent) {
            if (T* found = n->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    const List<Component>& GetComponents() const { return _components; }
    const List<Node>& GetChildren() const { return _children; }

  private:
    friend class Engine;
    friend class SceneManager;
    explicit Node(std::string nodeName) : name(std::move(nodeName)) {}
    static Node* CreateRoot(std::string name);
    void ComponentAdded(Component* component);
    std::unique_ptr<Node> Detach();
    void Attach(std::unique_ptr<Node> child, int index = -1);

    Node* _parent = nullptr;
    bool _activeSelf = true;
    List<Node> _children;
    List<Component> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _node ? _node->GetComponent<T>() : nullptr;
}

// The inverse of a (non-degenerate) transform; identity for a degenerate one.
Affine2D Inverse(const Affine2D& m);

}  // namespace engine
