/*
 * Runs operations by name on components and objects, and connects behaviours to the scheduler and
 * runtime. findOperation() resolves a name and callOperation() runs the result inside a
 * ComponentScope. Starting a sequence by name first calls its operation, which hands the coroutine
 * back through startingByName_, and only then passes it to the scheduler. Sequences live in the
 * scheduler, while delayed calls go to the runtime.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/RuntimeInternal.h"

namespace engine {

namespace {
const OpInfo kEnabledOp{"enabled", {{OpArg::Kind::Bool}}, false, [](Object* o, OpArgs a) {
                            if (auto* b = dynamic_cast<Behaviour*>(o))
                                b->setEnabled(argAt(a, 0).toBool());
                        }};
}  // namespace

const OpInfo* findOperation(const Object* target, std::string_view name) {
    if (auto* c = dynamic_cast<const Component*>(target)) {
        if (const OpInfo* op = c->type().findOp(name)) return op;
        // Reached only when the type has no operation of that name, so a type's own "enabled"
        // wins. Components that are not behaviours do not get this fallback.
        if (name == kEnabledOp.name && dynamic_cast<const Behaviour*>(c)) return &kEnabledOp;
        return nullptr;
    }
    if (dynamic_cast<const GameObject*>(target)) return Registry::findObjectOp(name);
    return nullptr;
}

bool callOperation(Object* target, std::string_view name, OpArgs args) {
    const OpInfo* op = findOperation(target, name);
    if (!op) return false;
    // The scope lasts until the operation returns; for a GameObject target the cast gives null.
    detail::ComponentScope scope(dynamic_cast<Component*>(target));
    op->call(target, args);
    return true;
}

namespace detail {
// Takes the coroutine an operation has created. During StartCoroutine(name) it is only moved into
// the waiting slot; in a direct call it is started at once, without a name.
void startSequenceFromOp(Object* target, Co&& co, const char* name) {
    auto* b = dynamic_cast<Behaviour*>(target);
    if (!b) return;
    if (b->startingByName_) {
        *b->startingByName_ = std::move(co);  // StartCoroutine(name) starts it under its name
        return;
    }
    b->StartCoroutine(std::move(co));
    (void)name;
}
}  // namespace detail

// ---- Component ----

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
const std::string& Component::name() const {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no object.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}
const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

void Component::SendMessage(std::string_view op, const OpArg& arg,
                            SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessage(op, arg, options);
}
void Component::SendMessage(std::string_view op, std::initializer_list<OpArg> args,
                            SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessage(op, args, options);
}

// ---- Behaviour ----

Behaviour::~Behaviour() {
    // Drops this behaviour's sequences and delayed calls so that none is left to run on a
    // destroyed object. The scheduler or runtime may be absent at this point, hence the null
    // checks.
    if (auto* s = Scheduler::active()) s->stopAll(this);
    if (auto* r = Runtime::currentOrNull()) r->cancelInvoke(this, "");
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the runtime is told, so code it runs in response already sees the new value.
    // Without a runtime only the flag changes.
    enabled_ = on;
    if (auto* r = Runtime::currentOrNull()) RuntimeInternal::behaviourEnabledChanged(*r, this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Co co) {
    // Only the object's active state matters here: a disabled behaviour on an active object can
    // still start sequences. On refusal co is destroyed without any of its body having run,
    // because a Co begins suspended, and the returned handle tests false.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::warning("Coroutine couldn't be started because the game object '" + name() +
                     "' is inactive!");
        return {};
    }
    return RuntimeInternal::scheduler(Runtime::current()).start(this, std::move(co));
}

Coroutine Behaviour::StartCoroutine(std::string_view opName, const OpArg& arg) {
    const OpInfo* op = type().findOp(opName);
    // Looks only at the type's operations and requires one marked as starting a sequence; an
    // ordinary operation is refused before it is called.
    if (!op || !op->startsSequence) {
        Log::error("StartCoroutine: " + type().name + " on '" + name() + "' has no sequence '" +
                   std::string(opName) + "'");
        return {};
    }
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::warning("Coroutine '" + std::string(opName) +
                     "' couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    // The sequence registers under its name so StopCoroutine(name) finds it.
    Scheduler& s = RuntimeInternal::scheduler(Runtime::current());
    Co co;
    // Points at a local, so it must be cleared before this function returns. While it is set,
    // startSequenceFromOp() fills co instead of starting the sequence.
    startingByName_ = &co;
    {
        detail::ComponentScope scope(this);
        op->call(this, OpArgs(&arg, 1));
    }
    // Cleared before start() because the sequence runs at once up to its first wait; a sequence
    // its body starts on this behaviour would otherwise be captured in co rather than started.
    startingByName_ = nullptr;
    // Passes the registered operation's name, not opName, which is a view of the caller's text.
    return s.start(this, std::move(co), &op->name);
}

void Behaviour::StopCoroutine(Coroutine c) {
    RuntimeInternal::scheduler(Runtime::current()).stop(c);
}
void Behaviour::StopCoroutine(std::string_view name) {
    RuntimeInternal::scheduler(Runtime::current()).stopNamed(this, name);
}
void Behaviour::StopAllCoroutines() {
    RuntimeInternal::scheduler(Runtime::current()).stopAll(this);
}

void Behaviour::Invoke(std::string_view op, float delay) {
    // The final 0 is the repeat rate, where InvokeRepeating passes its own.
    Runtime::current().invoke(this, op, delay, 0);
}
void Behaviour::InvokeRepeating(std::string_view op, float delay, float repeatRate) {
    Runtime::current().invoke(this, op, delay, repeatRate);
}
void Behaviour::CancelInvoke() {
    Runtime::current().cancelInvoke(this, "");
}
void Behaviour::CancelInvoke(std::string_view op) {
    Runtime::current().cancelInvoke(this, op);
}
bool Behaviour::IsInvoking(std::string_view op) const {
    return Runtime::current().isInvoking(this, op);
}

}  // namespace engine
