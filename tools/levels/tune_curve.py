#!/usr/bin/env python3
"""Tunes the levels' pace so the difficulty rises within a block without cliffs.

The human-paced bot's share of layouts lost is a level's difficulty. Each block should climb
from nothing at its first level to a peak at its last, and the peaks should climb slowly from
block to block. A level lost more often than its place allows, or far more often than both its
neighbours, turns slower (its speed and the bird's, by a factor recorded in "tuned"); one in the
second half of a block that is far easier than its place turns faster. Each is played again, for
a few rounds. A take the sure bot no longer wins is put back. Star times are set afterwards:
  build/tools/levels/gribblet-levels sweep --binary build/app/gribblet --calibrate
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
LEVELS = os.path.join(ROOT, 'content', 'levels')
PER_BLOCK = 20
TOLERANCE = 0.12  # two standard errors of a share measured over 60 layouts
SPIKE = 0.2       # above both neighbours by this much is a cliff, whatever the place
EASY = 0.18       # below its place by this much, in the second half of a block, is too easy


def peak(block):
    return 0.25 + 0.025 * block


def target(level):
    block, place = divmod(level, PER_BLOCK)
    return peak(block) * place / (PER_BLOCK - 1)


def one_line(value):
    if isinstance(value, dict):
        return '{' + ', '.join(json.dumps(k) + ': ' + one_line(v) for k, v in value.items()) + '}'
    return json.dumps(value, separators=(',', ':'))  # compact inside, as the level tool writes


def load_blocks():
    table = json.load(open(os.path.join(LEVELS, 'levels.json')))
    return table['blocks'], [json.load(open(os.path.join(LEVELS, n)))['levels'] for n in table['blocks']]


def save_blocks(names, blocks):
    for name, entries in zip(names, blocks):
        with open(os.path.join(LEVELS, name), 'w') as f:
            f.write('{\n  "levels": [\n' + ',\n'.join('    ' + one_line(e) for e in entries) + '\n  ]\n}\n')


def sweep(args, levels):
    out = tempfile.mkdtemp(prefix='tune-')
    wanted = ','.join(str(l) for l in sorted(levels))
    subprocess.run([args.tool, 'sweep', '--binary', args.binary, '--content', os.path.join(ROOT, 'content'),
                    '--levels', wanted, '--layouts', args.layouts, '--out', out], check=True,
                   stdout=subprocess.DEVNULL)
    return {s['level']: s for s in json.load(open(os.path.join(out, 'sweep.json')))}


def failure(summary):
    return 1 - summary['humanWins'] / max(1, summary['humanRuns'])


def scale(entry, factor):
    for field in ('speed', 'henSpeed'):
        if isinstance(entry.get(field), (int, float)):
            entry[field] = round(entry[field] * factor, 2)
    entry['tuned'] = round(entry.get('tuned', 1) * factor, 3)


def pace(level, results):
    """The factor for a level's speed: below 1 to ease it, above 1 to quicken it, 1 to keep it."""
    lost = failure(results[level])
    excess = lost - target(level)
    block, place = divmod(level, PER_BLOCK)
    neighbours = [failure(results[n]) for n in (level - 1, level + 1)
                  if n in results and n // PER_BLOCK == block]
    spike = bool(neighbours) and lost - max(neighbours) > SPIKE
    if excess > TOLERANCE or spike:
        return max(0.7, min(0.95, 1 - 0.6 * max(excess, lost - max(neighbours or [lost]) - SPIKE / 2)))
    if place >= PER_BLOCK // 2 and excess < -EASY:
        return 1.08
    return 1


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('--tool', default=os.path.join(ROOT, 'build', 'tools', 'levels', 'gribblet-levels'))
    p.add_argument('--binary', default=os.path.join(ROOT, 'build', 'app', 'gribblet'))
    p.add_argument('--layouts', default='0-59')
    p.add_argument('--rounds', type=int, default=4)
    p.add_argument('--from-sweep', help='a sweep.json of all levels to start from instead of a first sweep')
    p.add_argument('--out', help='where to write the last figures of every level, as sweep.json is')
    args = p.parse_args()
    names, blocks = load_blocks()
    count = sum(len(b) for b in blocks)
    results = ({s['level']: s for s in json.load(open(args.from_sweep))} if args.from_sweep
               else sweep(args, range(count)))
    for round_ in range(args.rounds):
        eased = {}
        for level, s in results.items():
            factor = pace(level, results)
            if factor == 1:
                continue
            entry = blocks[level // PER_BLOCK][level % PER_BLOCK]
            if not entry.get('speed'):
                print(f'level {level + 1}: lost {failure(s):.0%}, but it has no speed to tune', file=sys.stderr)
                continue
            eased[level] = dict(entry)
            scale(entry, factor)
        if not eased:
            break
        save_blocks(names, blocks)
        again = sweep(args, eased)
        for level, s in again.items():
            if s['wins'] < s['runs']:  # the sure bot lost: the slower take is not kept
                blocks[level // PER_BLOCK][level % PER_BLOCK] = eased[level]
                print(f'level {level + 1}: the sure bot lost the eased take; put back', file=sys.stderr)
                continue
            results[level] = s
        save_blocks(names, blocks)
        print(f'round {round_ + 1}: tuned {len(eased)} levels')
    if args.out:
        with open(args.out, 'w') as f:
            json.dump([results[l] for l in sorted(results)], f, indent=1)
    for b in range(len(blocks)):
        row = [results[l] for l in range(b * PER_BLOCK, (b + 1) * PER_BLOCK) if l in results]
        print(f'block {b:2d}: ' + ' '.join(f'{round(100 * failure(s)):3d}' for s in row))


if __name__ == '__main__':
    main()
