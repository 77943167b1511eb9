/*
 * Keeps the scene tree in order and turns local transforms into canvas and world ones. A parent
 * owns its children, so every move goes through Detach and Attach, which hand over that ownership
 * and set the parent pointer. Nothing derived is cached: matrices, depth, rotation and effective
 * activity are worked out by walking the parent chain on each call, so writing a local field takes
 * effect at once. Changes in effective activity, and destruction, are passed to the current
 * Engine.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

namespace engine {

Affine2D Inverse(const Affine2D& m) {
    float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f)
        return {};
    // With scale 2 and a translation of (10, 0), det is 4, r.a becomes 2 * 0.25 = 0.5 and r.tx
    // becomes -5, so canvas x 10 maps back to 0.
    float inv = 1.f / det;
    Affine2D r{m.d * inv, -m.b * inv, -m.c * inv, m.a * inv, 0, 0};
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

// The result has no parent to own it, so the caller must take ownership.
Node* Node::CreateRoot(std::string rootName) {
    return new Node(std::move(rootName));
}

Node* Node::Create(std::string nodeName, Node* parent) {
    if (!parent)
        parent = Engine::Current().GetSceneRoot();
    auto node = std::unique_ptr<Node>(new Node(std::move(nodeName)));
    Node* raw = node.get();
    parent->Attach(std::move(node));
    return raw;
}

Node::~Node() {
    // Children and components go first, while this node is still whole.
    _children.clear();
    _components.clear();
}

void Node::Destroy(Node* node) {
    if (node && !node->IsDestroying())
        Engine::Current().QueueDestroy(node);
}

void Node::Destroy(Node* node, double delay) {
    if (!node)
        return;
    // The node may be destroyed by other means during the delay, so the task holds a weak handle
    // instead of a raw pointer.
    Weak<Node> weak(node);
    Engine::Current().scheduler.Schedule(nullptr, delay, [weak] { Destroy(weak.Get()); });
}

void Node::DontDestroyOnLoad(Node* node) {
    Engine& engine = Engine::Current();
    if (!node || node->IsChildOf(engine.GetPersistentRoot()))
        return;
    node->SetParent(engine.GetPersistentRoot(), true);
}

// An inactive node hides its whole subtree, so starting at a root finds only nodes active in the
// hierarchy. A node being destroyed is left out, but its children are still visited.
static void CollectTagged(Node* node, const std::string& tag, std::vector<Node*>& out, bool firstOnly) {
    if (!node || !node->IsActiveSelf() || (firstOnly && !out.empty()))
        return;
    if (node->tag == tag && !node->IsDestroying())
        out.push_back(node);
    for (int i = 0; i < node->GetChildCount(); ++i)
        CollectTagged(node->GetChild(i), tag, out, firstOnly);
}

Node* Node::FindWithTag(const std::string& wanted) {
    std::vector<Node*> found;
    Engine& engine = Engine::Current();
    CollectTagged(engine.GetSceneRoot(), wanted, found, true);
    // Returns at once if the scene already gave a match, so scene nodes win over persistent ones.
    CollectTagged(engine.GetPersistentRoot(), wanted, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> Node::FindAllWithTag(const std::string& wanted) {
    std::vector<Node*> found;
    Engine& engine = Engine::Current();
    CollectTagged(engine.GetSceneRoot(), wanted, found, false);
    CollectTagged(engine.GetPersistentRoot(), wanted, found, false);
    return found;
}

// --- hierarchy ---

std::unique_ptr<Node> Node::Detach() {
    if (!_parent)
        return nullptr;
    auto& siblings = _parent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // The caller now holds the only ownership; dropping the returned pointer deletes the node and
    // its subtree.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
}

void Node::Attach(std::unique_ptr<Node> child, int index) {
    child->_parent = this;
    if (_children.empty())
        _children.reserve(4);
    // A negative index or one past the end appends.
    if (index < 0 || index >= static_cast<int>(_children.size()))
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent)
        parent = Engine::Current().GetSceneRoot();
    // Parenting to itself or to a descendant would make a cycle, and a root has no parent to be
    // detached from.
    if (parent == _parent || parent == this || parent->IsChildOf(this) || !_parent)
        return;
    // Read before the move, because these values depend on the old parent chain.
    Vec3 worldPosition = GetWorldPosition();
    Vec3 lossy = GetLossyScale();
    float rotation = GetWorldRotation();
    bool wasActive = IsActiveInHierarchy();

    parent->Attach(Detach());

    if (worldPositionStays) {
        Vec3 parentScale = parent->GetLossyScale();
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        // A world scale of 1 under a parent scaled by 2 gives a local scale of 0.5. A zero parent
        // scale leaves the value undivided.
        localScale = {safeDiv(lossy.x, parentScale.x), safeDiv(lossy.y, parentScale.y),
                      safeDiv(lossy.z, parentScale.z)};
        localRotation = rotation - parent->GetWorldRotation();
        // Anchors are cleared before the position is set, so localPosition is then measured from
        // the new parent's origin and not from an edge.
        anchor = EdgeAnchor::None;
        sideAnchor = SideAnchor::None;
        SetWorldPosition(worldPosition);
    }
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive)
        Engine::Current().ActivationChanged(this, nowActive);
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return _children[index].get();
}

int Node::GetSiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    Node* parent = _parent;
    auto self = Detach();
    // The index counts the siblings without this node: in A, B, C, moving A to 1 gives B, A, C.
    // SetAsLastSibling passes 3 there, which is clamped to 2 and appends.
    index = std::clamp(index, 0, parent->GetChildCount());
    parent->Attach(std::move(self), index);
}

void Node::SetAsLastSibling() {
    if (_parent)
        SetSiblingIndex(_parent->GetChildCount());
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent) {
        if (n == ancestor)
            return true;
    }
    return false;
}

Node* Node::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& child : _children) {
        // The first child with a matching name decides the result; later siblings of the same name
        // are not tried if the rest of the path fails.
        if (child->name == head)
            return slash == std::string::npos ? child.get() : child->Find(path.substr(slash + 1));
    }
    return nullptr;
}

Node* Node::FindDescendant(const std::string& wanted) const {
    for (const auto& child : _children) {
        if (child->name == wanted)
            return child.get();
        if (Node* found = child->FindDescendant(wanted))
            return found;
    }
    return nullptr;
}

// --- activity ---

void Node::SetActive(bool active) {
    if (active == _activeSelf)
        return;
    bool was = IsActiveInHierarchy();
    _activeSelf = active;
    bool now = IsActiveInHierarchy();
    // Under an inactive ancestor only the flag changes, and the engine hears nothing until the
    // effective state does.
    if (was != now && Engine::Exists())
        Engine::Current().ActivationChanged(this, now);
}

bool Node::IsActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent) {
        if (!n->_activeSelf)
            return false;
    }
    return true;
}

void Node::ComponentAdded(Component* component) {
    if (Engine::Exists())
        Engine::Current().ComponentAdded(component);
}

// --- transform ---

Vec3 Node::GetAnchoredPosition() const {
    Vec3 p = localPosition;
    // With Top in a parent 1920 high, a local y of -100 gives 960 - 100 = 860 from the parent's
    // centre.
    if (_parent && anchor != EdgeAnchor::None)
        p.y += (anchor == EdgeAnchor::Top ? 0.5f : -0.5f) * _parent->size.y;
    if (_parent && sideAnchor != SideAnchor::None)
        p.x += (sideAnchor == SideAnchor::Right ? 0.5f : -0.5f) * _parent->size.x;
    return p;
}

Affine2D Node::GetLocalMatrix() const {
    Vec3 p = GetAnchoredPosition();
    Affine2D m = Affine2D::Translate(p.x, p.y);
    // Each factor is multiplied on the right, so a point is scaled first, then rotated, then
    // moved.
    if (localRotation != 0)
        m = m * Affine2D::RotateDegrees(localRotation);
    if (localScale.x != 1 || localScale.y != 1)
        m = m * Affine2D::Scale(localScale.x, localScale.y);
    return m;
}

Affine2D Node::GetCanvasMatrix() const {
    Affine2D m = GetLocalMatrix();
    for (const Node* n = _parent; n; n = n->_parent)
        m = n->GetLocalMatrix() * m;
    return m;
}

// Canvas z of the node's origin and the z scale its children see.
static void CanvasDepth(const Node* node, float& z, float& zScale) {
    if (!node) {
        z = 0;
        zScale = 1;
        return;
    }
    float parentZ, parentScale;
    CanvasDepth(node->GetParent(), parentZ, parentScale);
    // The anchors shift only x and y, so z is taken straight from localPosition. A child at z 5
    // under a parent at z 10 with z scale 2 lands at 20.
    z = parentZ + parentScale * node->localPosition.z;
    zScale = parentScale * node->localScale.z;
}

Vec3 Node::GetWorldPosition() const {
    return TransformPoint({0, 0, 0});
}

Vec3 Node::TransformPoint(Vec3 local) const {
    Vec2 c = GetCanvasMatrix().Apply({local.x, local.y});
    float z, zScale;
    CanvasDepth(this, z, zScale);
    return {c.x / kCanvasUnitsPerWorldUnit, c.y / kCanvasUnitsPerWorldUnit,
            kCanvasPlaneZ + (z + zScale * local.z) / kCanvasUnitsPerWorldUnit};
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    Vec2 local = Inverse(GetCanvasMatrix())
                     .Apply({world.x * kCanvasUnitsPerWorldUnit, world.y * kCanvasUnitsPerWorldUnit});
    float z, zScale;
    CanvasDepth(this, z, zScale);
    float canvasZ = (world.z - kCanvasPlaneZ) * kCanvasUnitsPerWorldUnit;
    // A z scale of 0 flattens all depths into one, so there is nothing to divide back and local z
    // is 0.
    return {local.x, local.y, zScale != 0 ? (canvasZ - z) / zScale : 0};
}

void Node::SetWorldPosition(Vec3 world) {
    Vec3 inParent = _parent ? _parent->InverseTransformPoint(world)
                            : Vec3{world.x * kCanvasUnitsPerWorldUnit, world.y * kCanvasUnitsPerWorldUnit,
                                   (world.z - kCanvasPlaneZ) * kCanvasUnitsPerWorldUnit};
    // The shift depends on the parent's size alone, so the old position can supply it. For Top in
    // a parent 1920 high it is 960, and a target y of 860 is stored as -100.
    Vec3 anchorShift = GetAnchoredPosition() - localPosition;
    localPosition = inParent - anchorShift;
}

// Angles are summed and not wrapped, so the result can go beyond 360 degrees.
float Node::GetWorldRotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->_parent)
        r += n->localRotation;
    return r;
}

Vec3 Node::GetLossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Node* n = this; n; n = n->_parent)
        s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
    return s;
}

bool Node::ContainsCanvasPoint(Vec2 canvas) const {
    // Testing in local space accounts for rotation and scale: at scale 2, a point 100 units right
    // of the centre becomes local x 50, which is still inside a width of 100 because the edges
    // count.
    Vec2 local = Inverse(GetCanvasMatrix()).Apply(canvas);
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

}  // namespace engine
