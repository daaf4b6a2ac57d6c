// The dump comparison the browser test trusts: it must see a moved, missing or changed
// object, and let rounding pass.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { compareDumps } from './dump_compare.mjs';

const dump = (objects, extra = {}) => ({ sceneIndex: 1, frame: 9, log: [], objects, ...extra });
const doll = (x, fields = {}) => ({ path: '/Kitten', position: [x, 1, -3], components: { Doll: { seated: false, ...fields } } });

test('differences between dumps', () => {
  const cases = [
    ['equal within the tolerance', dump([doll(1)]), dump([doll(1.0004)]), []],
    ['a moved object', dump([doll(1)]), dump([doll(1.01)]), ['/Kitten.position[0]: 1 != 1.01']],
    ['a changed field', dump([doll(1)]), dump([doll(1, { seated: true })]), ['/Kitten.components.Doll.seated: false != true']],
    ['a missing object', dump([doll(1), { path: '/Cup' }]), dump([doll(1)]), ['/Cup: 1 objects != 0']],
    ['another scene', dump([]), dump([], { sceneIndex: 2 }), ['.sceneIndex: 1 != 2']],
    ['a field only in one', dump([doll(1)]), dump([doll(1, { extra: 1 })]), ['/Kitten.components.Doll.extra: only in the second']],
    ['log lines', dump([], { log: ['a'] }), dump([], { log: ['a', 'b'] }), ['.log: ["a"] != ["a","b"]']],
  ];
  for (const [name, a, b, want] of cases) assert.deepEqual(compareDumps(a, b, 0.001), want, name);
});
