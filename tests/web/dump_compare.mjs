// Compares two state dumps of the headless runner: the scene, then object by object (by
// path, in order among equal paths), every field, numbers within a tolerance. Returns
// the differences as lines of text; none when they agree.
export function compareDumps(expected, actual, tolerance) {
  const out = [];
  const same = (a, b, where) => {
    if (typeof a === 'number' && typeof b === 'number') {
      if (!(Math.abs(a - b) <= tolerance)) out.push(`${where}: ${a} != ${b}`);
    } else if (Array.isArray(a) || Array.isArray(b)) {
      if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) out.push(`${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`);
      else a.forEach((v, i) => same(v, b[i], `${where}[${i}]`));
    } else if (a && b && typeof a === 'object' && typeof b === 'object') {
      for (const k of new Set([...Object.keys(a), ...Object.keys(b)])) {
        if (!(k in a) || !(k in b)) out.push(`${where}.${k}: only in the ${k in a ? 'first' : 'second'}`);
        else same(a[k], b[k], `${where}.${k}`);
      }
    } else if (a !== b) {
      out.push(`${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`);
    }
  };
  const byPath = (dump) => {
    const map = new Map();
    for (const o of dump.objects || []) {
      const list = map.get(o.path) || [];
      list.push(o);
      map.set(o.path, list);
    }
    return map;
  };
  const { objects: _a, ...restA } = expected;
  const { objects: _b, ...restB } = actual;
  same(restA, restB, '');
  const [a, b] = [byPath(expected), byPath(actual)];
  for (const path of new Set([...a.keys(), ...b.keys()])) {
    const [la, lb] = [a.get(path) || [], b.get(path) || []];
    if (la.length !== lb.length) out.push(`${path}: ${la.length} objects != ${lb.length}`);
    la.slice(0, lb.length).forEach((o, i) => same(o, lb[i], path + (i ? `#${i + 1}` : '')));
  }
  return out;
}
