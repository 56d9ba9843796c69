/*
 * Builds animator clips as closures that move parts of an object through a list of key poses.
 * PoseClip stores the keys once, shared by all plays; each play finds its parts, and RunKey then
 * tweens them to one key at a time, with each tween's completion starting the next. The remaining
 * functions choose parts, combine clips or read and write a pose.
 */
#include "engine/pose_clip.h"

#include "engine/drawable.h"
#include "engine/world.h"

#include <cstddef>
#include <memory>

namespace wc::engine {

namespace {

// What every play of one clip shares.
struct ClipData {
    Parts parts;
    std::vector<Key> keys;
    // Runs after the last key; may be empty.
    Animator::Clip then;
};

// Linear mix: from 2 to 6 at e = 0.25 gives 2 * 0.75 + 6 * 0.25 = 3. At e = 1 the result is `b`
// alone.
Pose Lerp(const Pose& a, const Pose& b, float e) {
    const auto mix = [e](auto x, auto y) { return x * (1 - e) + y * e; };
    return {mix(a.offset, b.offset), mix(a.scale, b.scale), mix(a.rotation, b.rotation), mix(a.alpha, b.alpha)};
}

// Key `index` of one play: from where the parts are now to the key's pose, then the next key.
void RunKey(Animator& animator, const std::shared_ptr<const ClipData>& clip,
            const std::vector<Handle<GameObject>>& parts, std::uint32_t run, std::size_t index) {
    if (index == clip->keys.size()) {
        if (clip->then) clip->then(animator);
        return;
    }
    const Key& key = clip->keys[index];
    // Sampled when the key begins, so motion continues from wherever the parts were left. A part
    // that is gone gets a default pose, which keeps `from` and `parts` aligned by index.
    std::vector<Pose> from;
    from.reserve(parts.size());
    for (const Handle<GameObject>& part : parts)
        from.push_back(part ? GetPose(*part) : Pose{});
    // Captures copies, since the tween calls it after this function has returned.
    const auto apply = [parts, from, to = key.pose](float e) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (GameObject* part = parts[i].Get()) SetPose(*part, Lerp(from[i], to, e));
    };
    // A key without duration lands at once and the next begins in the same call, so leading ones
    // set a starting pose.
    if (key.seconds <= 0) {
        apply(1);
        RunKey(animator, clip, parts, run, index + 1);
        return;
    }
    // The animator may be gone when the tween completes, hence a handle and not a reference.
    const Handle<Animator> self = MakeHandle(animator);
    animator.Track(animator.GetWorld().GetTweens().Value(animator.Object(), 0, 1, key.seconds, key.ease, apply))
        .OnComplete([self, clip, parts, run, index] {
            // Only while this play is still the animator's clip: a clip cut short never goes on.
            if (Animator* a = self.Get(); a && a->ClipRun() == run) RunKey(*a, clip, parts, run, index + 1);
        });
}

} // namespace

// Names that match nothing are skipped. The search covers all depths and the animator's own
// object.
Parts SubtreeParts(std::vector<std::string> names) {
    return [names = std::move(names)](Animator& animator) {
        std::vector<GameObject*> found;
        for (const std::string& name : names)
            if (GameObject* part = animator.Object().FindInSubtree(name)) found.push_back(part);
        return found;
    };
}

Parts ChildParts(std::vector<std::string> names) {
    return [names = std::move(names)](Animator& animator) {
        std::vector<GameObject*> found;
        for (const std::string& name : names) {
            // An empty name stands for the animator's own object; other names match direct
            // children only.
            GameObject* part = name.empty() ? &animator.Object() : animator.Object().FindChild(name);
            if (part) found.push_back(part);
        }
        return found;
    };
}

Animator::Clip PoseClip(Parts parts, std::vector<Key> keys, Animator::Clip then) {
    auto clip = std::make_shared<const ClipData>(ClipData{std::move(parts), std::move(keys), std::move(then)});
    return [clip](Animator& animator) {
        std::vector<Handle<GameObject>> parts;
        // Parts are looked up afresh for each play and kept as handles, so one destroyed midway is
        // simply passed over.
        if (clip->parts)
            for (GameObject* part : clip->parts(animator))
                parts.push_back(part->Self());
        RunKey(animator, clip, parts, animator.ClipRun(), 0);
    };
}

// Starts the clips in list order within one call, without waiting for any to finish.
Animator::Clip Together(std::vector<Animator::Clip> clips) {
    return [clips = std::move(clips)](Animator& animator) {
        for (const Animator::Clip& clip : clips)
            if (clip) clip(animator);
    };
}

// Given as a clip's `then`, it calls Play once the last key is done.
Animator::Clip PlayState(std::string state) {
    return [state = std::move(state)](Animator& animator) { animator.Play(state); };
}

Pose GetPose(const GameObject& part) {
    Pose pose;
    const glm::vec3 position = part.LocalPosition();
    const glm::vec3 scale = part.LocalScale();
    pose.offset = {position.x, position.y};
    pose.scale = {scale.x, scale.y};
    pose.rotation = part.LocalRotation();
    // Without a sprite, alpha keeps the default of Pose, and SetPose ignores it.
    if (const auto* sprite = part.GetComponent<SpriteRenderer>()) pose.alpha = sprite->m_Color.a;
    return pose;
}

void SetPose(GameObject& part, const Pose& pose) {
    // A pose is flat, so the part's own z position and z scale are carried over.
    part.SetLocalPosition({pose.offset, part.LocalPosition().z});
    part.SetLocalScale({pose.scale, part.LocalScale().z});
    part.SetLocalRotation(pose.rotation);
    if (auto* sprite = part.GetComponent<SpriteRenderer>()) sprite->m_Color.a = pose.alpha;
}

} // namespace wc::engine
